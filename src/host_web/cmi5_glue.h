#pragma once

// The browser side of the cmi5 adapter (cmi5_glue.js). Texts are UTF-8.
extern "C" {
// 1 when the page was launched by cmi5 and the record store gave the
// token and the launch data before the course started.
int wk_cmi5_launched();
// A value of the launch ("registration", "launchMode", "moveOn",
// "masteryScore", "returnURL", "ended") or a field of the course's state
// document as the launch found it; "" when there is none. Malloc'ed.
char* wk_cmi5_value(const char* name);
// Queues a statement: verb, result, the course's part of the context and,
// for other than the assignable unit, the object; the transport adds the
// rest.
void wk_cmi5_statement(const char* json);
// The state document's new content; it replaces the waiting one.
void wk_cmi5_state(const char* json);
// Sends what waits; `leaving` when the page goes away.
void wk_cmi5_send(int leaving);
void wk_cmi5_offer_return();
}
