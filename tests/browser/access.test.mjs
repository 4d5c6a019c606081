// The server answers only its own page: a request without the token, with a foreign Host
// header (DNS rebinding) or from another origin is refused, and the page itself is served
// with a policy that keeps other sites' scripts and frames out.

import assert from 'node:assert/strict';
import { request } from 'node:http';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { folderWith, startServer } from './session.mjs';

let server;

function get(path, headers) {
  return new Promise((resolve, reject) => {
    const sent = request({ host: '127.0.0.1', port: server.port, path, headers }, (response) => {
      let body = '';
      response.on('data', (chunk) => { body += chunk; });
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body }));
    });
    sent.on('error', reject);
    sent.end();
  });
}

before(async () => {
  server = await startServer(folderWith(join(process.env.KY_SOURCE_DIR, 'samples', 'sample.dxf')).drawing);
});

after(async () => server?.stop());

test('requests are refused without the token, with a foreign Host header or from another origin', async () => {
  const own = `127.0.0.1:${server.port}`;
  const cases = [
    { what: 'no token', path: '/api/state', headers: { Host: own } },
    { what: 'a wrong token', path: '/api/state', headers: { Host: own, 'X-Ky-Token': '0'.repeat(64) } },
    { what: 'the page without its token', path: '/', headers: { Host: own } },
    { what: 'a foreign Host', path: '/api/state', headers: { Host: `attacker.example:${server.port}`, 'X-Ky-Token': server.token } },
    { what: 'another port in Host', path: '/api/state', headers: { Host: '127.0.0.1:1', 'X-Ky-Token': server.token } },
    { what: 'another origin', path: '/api/state', headers: { Host: own, Origin: 'http://attacker.example', 'X-Ky-Token': server.token } },
  ];
  for (const c of cases) {
    const answer = await get(c.path, c.headers);
    assert.equal(answer.status, 403, c.what);
    assert.equal(answer.headers['access-control-allow-origin'], undefined, c.what);
  }
});

test('the page and its state are served to the page that has the token', async () => {
  const own = `127.0.0.1:${server.port}`;
  const page = await get(`/?token=${server.token}`, { Host: own });
  assert.equal(page.status, 200);
  assert.match(page.headers['content-security-policy'], /frame-ancestors 'none'/);
  assert.equal(page.headers['x-frame-options'], 'DENY');
  const state = await get('/api/state?after=0', { Host: `localhost:${server.port}`, 'X-Ky-Token': server.token });
  assert.equal(state.status, 200);
  assert.equal(JSON.parse(state.body).waiting, 'nothing');
});
