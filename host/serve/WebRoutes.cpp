/*
 * Turns the page's HTTP requests into answers. The guard sees each request before a route does;
 * then the page's files and the state are answered on the server's own threads, while work that
 * needs the drawing or the dialog is wrapped in a job and sent through the mailbox to the
 * program's thread. Actions mostly end in a script line that is queued, not run, so their answer
 * only says that the line was taken, and its effect reaches the page later through the state. The
 * handlers hold references to parts and guard, so both must live as long as the server answers.
 */
#include "host/serve/WebRoutes.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "host/db/KyApDocManager.h"
#include "host/serve/PageActions.h"
#include "host/serve/WebAssets.h"
#include "host/view/Picture.h"

namespace ky::serve {
namespace {

using httplib::Request;
using httplib::Response;
using nlohmann::json;

// How long a request waits for the program's thread (busy with a long command, say) before it
// is answered "busy", and how long the page's state request waits for a change.
constexpr std::chrono::milliseconds kWorkTimeout{20000};
constexpr std::chrono::milliseconds kLongPoll{15000};
constexpr int kLargestView = 4096;
const char* const kTokenPlaceholder = "__KY_TOKEN__";
// Pictures go uncompressed: on the loopback compression gains nothing, and the server library
// compresses only the bare type, at a quality that costs seconds on a large view.
const char* const kSvgType = "image/svg+xml; charset=utf-8";

// Set as the server's default headers, not per route. Under this policy the browser runs scripts
// and applies styles from this server only, never inline ones, so the page must keep both in files
// of their own; blob: is allowed for images alone. no-store also keeps the page, which has the
// token written into it, out of the browser's cache.
const httplib::Headers kSecurityHeaders = {
    {"Content-Security-Policy",
     "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' blob:; connect-src 'self'; "
     "frame-ancestors 'none'; base-uri 'none'; form-action 'none'"},
    {"X-Content-Type-Options", "nosniff"},
    {"Referrer-Policy", "no-referrer"},
    {"X-Frame-Options", "DENY"},
    {"Cache-Control", "no-store"},
    {"Cross-Origin-Resource-Policy", "same-origin"},
};

bool isPageFile(const std::string& path) { return webAsset(path).has_value(); }

void answer(Response& response, const Reply& reply) {
  response.status = reply.status;
  response.set_content(reply.body, reply.contentType.c_str());
}

void answerJson(Response& response, int status, const json& body) {
  answer(response, {status, "application/json", body.dump(-1, ' ', false, json::error_handler_t::replace)});
}

void refuse(Response& response, int status, const std::string& why) { answerJson(response, status, {{"error", why}}); }

// Runs `job` on the program's thread and answers its reply.
void onProgramThread(const ServerParts& parts, Response& response, PageMailbox::Job job) {
  std::optional<Reply> reply = parts.mailbox.call(std::move(job), kWorkTimeout);
  if (!reply) return refuse(response, 503, "the program is busy or ending; try again");
  answer(response, *reply);
}

// When this answers nothing, the refusal is already in the response and the caller must simply
// return. The type is compared as a prefix, so "application/json; charset=utf-8" passes. Parsing
// is told not to throw: broken text comes back as discarded and gets the same 400 as an array or a
// bare number.
std::optional<json> jsonBody(const Request& request, Response& response) {
  if (request.get_header_value("Content-Type").rfind("application/json", 0) != 0) {
    refuse(response, 415, "a JSON body (Content-Type: application/json)");
    return std::nullopt;
  }
  json body = json::parse(request.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) {
    refuse(response, 400, "a JSON object");
    return std::nullopt;
  }
  return body;
}

// A field that is missing or of another type gives the fallback, not an error: {"x": "12"} holds a
// string, so x reads as the fallback.
double number(const json& body, const char* name, double fallback) {
  auto found = body.find(name);
  return found != body.end() && found->is_number() ? found->get<double>() : fallback;
}

std::string text(const json& body, const char* name) {
  auto found = body.find(name);
  return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The whole value must be a number: "12px" stops at the p and gives the fallback, as does a
// missing parameter, which reads as empty text. from_chars ignores the locale, so the decimal mark
// is a point on every machine.
double param(const Request& request, const char* name, double fallback) {
  std::string value = request.get_param_value(name);
  double parsed = fallback;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
  return error == std::errc() && end == value.data() + value.size() ? parsed : fallback;
}

// Call this only inside a job, since the document manager belongs to the program's thread. It
// answers null when no document is current.
KyDbDatabase* currentDatabase() {
  KyApDocument* document = kyDocManagerPtr()->curDocument();
  return document ? document->database() : nullptr;
}

// Posts the line a person's action made, and tells the page what it was.
Reply posted(const ServerParts& parts, const PageLine& line) {
  // A problem is answered with 409 before anything is logged or queued. An empty line without a
  // problem means there is nothing to run, which is still a success.
  if (!line.problem.empty()) return {409, "application/json", json{{"error", line.problem}}.dump()};
  if (line.line.empty()) return {200, "application/json", json{{"line", ""}}.dump()};
  // Logged before it is posted, so that the line stands in the log ahead of whatever running it
  // prints; the program's thread may take it the moment it is posted.
  parts.state.log(LogKind::Line, line.line);
  if (!parts.mailbox.postLine(line.line))
    return {503, "application/json", json{{"error", "too many lines wait"}}.dump()};
  return {200, "application/json", json{{"line", line.line}}.dump()};
}

void servePage(const Request& request, Response& response, const AccessGuard& guard) {
  // The asset is used without a check because this handler is registered only for the paths that
  // webAsset knows; a route added for another path would break that.
  std::optional<WebAsset> asset = webAsset(request.path);
  std::string body(asset->body);
  // Each search starts at the front again, so the loop ends only because the token does not itself
  // contain the placeholder.
  for (std::size_t at = body.find(kTokenPlaceholder); at != std::string::npos; at = body.find(kTokenPlaceholder))
    body.replace(at, std::string_view(kTokenPlaceholder).size(), guard.token());
  response.set_content(body, std::string(asset->contentType).c_str());
}

void drawingPicture(const ServerParts& parts, const Request& request, Response& response) {
  ky::view::DrawingView view;
  view.centreX = param(request, "cx", 0.0);
  view.centreY = param(request, "cy", 0.0);
  view.pixelsPerUnit = param(request, "ppu", 1.0);
  view.width = static_cast<int>(param(request, "w", 800));
  view.height = static_cast<int>(param(request, "h", 600));
  // An oversized view is refused here, while fittedView clamps it: the picture has to match the
  // view the page asked for.
  if (!view.isValid() || view.width > kLargestView || view.height > kLargestView)
    return refuse(response, 400, "a view: cx, cy, ppu (pixels per unit), w and h (pixels, at most 4096)");
  // The view is captured by value because the job waits in a queue and this function's locals are
  // gone once the call has timed out.
  onProgramThread(parts, response, [view] {
    KyDbDatabase* database = currentDatabase();
    if (!database) return Reply{404, "application/json", json{{"error", "no drawing is open"}}.dump()};
    return Reply{200, kSvgType, ky::view::drawingPicture(*database, view, ky::view::PictureFormat::Svg)};
  });
}

void fittedView(const ServerParts& parts, const Request& request, Response& response) {
  // Clamped, not refused: w=5000 counts as 4096 and w=0 as 1.
  int width = std::clamp(static_cast<int>(param(request, "w", 800)), 1, kLargestView);
  int height = std::clamp(static_cast<int>(param(request, "h", 600)), 1, kLargestView);
  onProgramThread(parts, response, [width, height] {
    KyDbDatabase* database = currentDatabase();
    // Fitted to the page's width with the largest height allowed, then zoomed out if too high for
    // the page. At 2 pixels per unit and a fitted height of 1200, a page 600 high gives 2 * 600 /
    // 1200 = 1; at a fitted height of 300 the quotient is 4, and the smaller 2 stays so that the
    // width still fits.
    auto fitted = database ? ky::view::fittedView(*database, width, kLargestView) : std::nullopt;
    // No open drawing and a drawing with nothing to fit get the same answer, and it is a success,
    // unlike the 404 for a picture.
    if (!fitted) return Reply{200, "application/json", json{{"empty", true}}.dump()};
    // The fitted view is as high as the drawing wants; the page's own height decides the zoom.
    double zoom = std::min(fitted->pixelsPerUnit, fitted->pixelsPerUnit * height / fitted->height);
    return Reply{200, "application/json", json{{"cx", fitted->centreX}, {"cy", fitted->centreY}, {"ppu", zoom}}.dump()};
  });
}

void dialogPicture(const ServerParts& parts, Response& response) {
  onProgramThread(parts, response, [] {
    // Asked inside the job, as the dialog may have closed since the page sent its request.
    std::optional<ky::view::DialogFrame> frame = ky::view::dialogFrame();
    if (!frame) return Reply{404, "application/json", json{{"error", "no dialog is open"}}.dump()};
    return Reply{200, kSvgType, ky::view::dialogPicture(*frame, ky::view::PictureFormat::Svg)};
  });
}

// A typed line is checked and posted straight from the server's thread. Clicks and keys must first
// look at the drawing or the dialog, so a job works out their line on the program's thread and
// posts it from there.
void installActions(httplib::Server& server, const ServerParts& parts) {
  server.Post("/api/line", [&parts](const Request& request, Response& response) {
    auto body = jsonBody(request, response);
    if (!body) return;
    answer(response, posted(parts, checkedLine(text(*body, "line"), parts.folder)));
  });
  server.Post("/api/drawing-click", [&parts](const Request& request, Response& response) {
    auto body = jsonBody(request, response);
    if (!body) return;
    double x = number(*body, "x", 0.0), y = number(*body, "y", 0.0), tolerance = number(*body, "tolerance", 0.0);
    bool isDouble = body->value("double", false);
    onProgramThread(parts, response, [&parts, x, y, tolerance, isDouble] {
      // What the program waits for is read inside the job, so the click is judged by the state at
      // the time it is handled, not when it was sent.
      return posted(parts, drawingClick(x, y, tolerance, isDouble, parts.reader.waiting()));
    });
  });
  server.Post("/api/dialog-click", [&parts](const Request& request, Response& response) {
    auto body = jsonBody(request, response);
    if (!body) return;
    int x = static_cast<int>(number(*body, "x", -1.0)), y = static_cast<int>(number(*body, "y", -1.0));
    onProgramThread(parts, response, [&parts, x, y] {
      DialogClick click = dialogClick(x, y);
      // A click that names a control posts no line: the page gets the control and its entries back
      // instead.
      if (click.control.empty()) return posted(parts, click.result);
      return Reply{200, "application/json", json{{"control", click.control}, {"entries", click.entries}}.dump()};
    });
  });
  server.Post("/api/dialog-key", [&parts](const Request& request, Response& response) {
    auto body = jsonBody(request, response);
    if (!body) return;
    std::string key = text(*body, "key"), typed = text(*body, "text");
    onProgramThread(parts, response, [&parts, key, typed] { return posted(parts, dialogKey(key, typed)); });
  });
}

}  // namespace

void installRoutes(httplib::Server& server, const ServerParts& parts, const AccessGuard& guard) {
  server.set_default_headers(kSecurityHeaders);
  // Runs before a path is matched, so a refused request gets 403 even for a path that does not
  // exist. Unhandled lets routing go on; Handled sends the refusal as it stands.
  server.set_pre_routing_handler([&guard](const Request& request, Response& response) {
    RequestFacts facts{request.get_header_value("Host"), request.get_header_value("Origin"),
                       request.get_header_value("X-Ky-Token")};
    // The page itself is opened from the address printed, with the token in its query.
    if (facts.token.empty() && request.method == "GET" && isPageFile(request.path))
      facts.token = request.get_param_value("token");
    // The token from the query counts only for a GET of a page file. For /api/state?token=...
    // without the header, the guard is handed an empty token.
    std::string why = guard.refusal(facts);
    if (why.empty()) return httplib::Server::HandlerResponse::Unhandled;
    refuse(response, 403, why);
    return httplib::Server::HandlerResponse::Handled;
  });
  for (const char* path : {"/", "/app.js", "/style.css"})
    server.Get(path, [&guard](const Request& request, Response& response) { servePage(request, response, guard); });
  server.Get("/api/state", [&parts](const Request& request, Response& response) {
    // A negative number cannot be converted to an unsigned one, so it is raised to 0 first. 0 lies
    // below the first revision and brings the state at once.
    auto after = static_cast<std::uint64_t>(std::max(0.0, param(request, "after", 0.0)));
    response.set_content(parts.state.json(after, kLongPoll), "application/json");
  });
  server.Get("/api/drawing.svg",
             [&parts](const Request& request, Response& response) { drawingPicture(parts, request, response); });
  server.Get("/api/view",
             [&parts](const Request& request, Response& response) { fittedView(parts, request, response); });
  server.Get("/api/dialog.svg", [&parts](const Request&, Response& response) { dialogPicture(parts, response); });
  installActions(server, parts);
}

}  // namespace ky::serve
