#pragma once

// The browser side of the LMS adapter (lms_glue.js). Element names and
// values are UTF-8.
extern "C" {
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
void wk_lms_note(int shown);
}
