#pragma once

// The browser side of the LMS adapter (lms_glue.js). Element names and
// values are UTF-8.
extern "C" {
// The package's mark on the launch page: 12 or 2004, 0 on the plain site.
// Sets whether the attempt closes at completion and the passing score in
// percent (-1 when the mark names none).
int wk_lms_package(int* exitNormal, int* passingPercent);
// The launch page's path (malloc'ed): what tells one activity from another.
char* wk_lms_activity();
// Milliseconds since 1970 (UTC), and the learner's clock east of UTC.
double wk_lms_epoch_ms();
int wk_lms_utc_offset_minutes();
// Calls wk_web_lms_flush once as a task of its own, after the current frame.
void wk_lms_schedule();
// Finds the API and calls Initialize: 2004 or 12, 0 without a usable API.
int wk_lms_connect();
// An element's value (malloc'ed), or 0 when the LMS gave none.
char* wk_lms_get(const char* element);
// 1 when the LMS took the value, 0 when it answered "false", threw or is gone.
int wk_lms_set(const char* element, const char* value);
int wk_lms_commit();
int wk_lms_finish();
// Forgets the failures since the last report; with `say`, one console line
// names the first of them.
void wk_lms_report(int say);
// The main menu's note: 0 none, 1 saving fails for now, 2 the LMS is not
// reached at all.
void wk_lms_note(int kind);
}
