#include "host/serve/ServeSession.h"

#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "host/serve/PageEcho.h"
#include "host/serve/WebServer.h"
#include "host/win/Clock.h"

namespace ky::serve {
namespace {

// How long the end waits for an open page to ask for the state; a page asks again at once.
constexpr std::chrono::milliseconds kTellingThePageTheEnd{500};

// The signals that end the session are taken by one thread of their own, so that no thread is
// interrupted in the middle of its work; the session then ends the way a script ends.
class EndSignals {
 public:
  explicit EndSignals(PageMailbox& mailbox) {
    sigemptyset(&m_signals);
    sigaddset(&m_signals, SIGINT);
    sigaddset(&m_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &m_signals, &m_previous);
    m_waiter = std::thread([this, &mailbox] {
      int received = 0;
      sigwait(&m_signals, &received);
      mailbox.stop();
    });
  }
  ~EndSignals() {
    pthread_kill(m_waiter.native_handle(), SIGTERM);
    m_waiter.join();
    pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
  }
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

 private:
  sigset_t m_signals;
  sigset_t m_previous;
  std::thread m_waiter;
};

}  // namespace

ky::shell::RunStatus runServe(const ServeOptions& options, ky::shell::HostServices& host, ky::ed::EditorEcho& console) {
  PageMailbox mailbox;
  EndSignals endSignals(mailbox);
  PageState state;
  std::ostringstream out, err;
  PageLineReader reader(mailbox, state, out, err);
  WebServer server(ServerParts{mailbox, state, reader, options.folder});
  std::string problem = server.start(options.port);
  if (!problem.empty()) {
    std::cerr << "kyhost: cannot serve the page; expected " << problem << "\n";
    return ky::shell::RunStatus::ScriptError;
  }
  std::cout << "kyhost: the drawing is served at " << server.address() << "\n"
            << "kyhost: open that address in a browser on this machine; Ctrl+C ends the session" << std::endl;
  // A person waits in real time: the value box's delay runs on the clock on the wall.
  ky::win::RealClock realClock;
  ky::win::setClock(&realClock);
  PageEcho echo(state, console);
  ky::ed::editorTranscript().setEcho(&echo);
  ky::shell::ScriptRunner runner(reader, host, out, err, ky::shell::OnFailure::Continue, ky::shell::Echo::None);
  // As at the terminal, quit, open and sample ask before changes that are not saved are lost.
  runner.setUnsavedChanges(ky::shell::UnsavedChanges::Ask);
  ky::setCurrentInputSource(&runner);
  reader.publish(std::nullopt);
  runner.run();
  // However the session ended (a quit from the page, Ctrl+C), the page hears so before the server
  // stops, instead of finding no program to answer it.
  state.end(kTellingThePageTheEnd);
  ky::setCurrentInputSource(nullptr);
  ky::ed::editorTranscript().setEcho(&console);
  ky::win::setClock(nullptr);
  server.stop();
  std::cout << "kyhost: the session has ended" << std::endl;
  return ky::shell::RunStatus::Passed;
}

}  // namespace ky::serve
