#pragma once

// The browser functions of web_glue.js, as the C++ side of the web host
// calls them. Strings are UTF-8, colours 0xRRGGBB.
extern "C" {
void wk_canvas_size(double cssW, double cssH, double dpr);
void wk_frame_begin();
void wk_render_begin(int w, int h);
void wk_render_end(int w, int h, unsigned char* out);
void wk_save();
void wk_restore();
void wk_set_transform(double a, double b, double c, double d, double e, double f);
void wk_set_alpha(double alpha);
void wk_clip_rect(double x, double y, double w, double h);
void wk_fill_rect(double x, double y, double w, double h, unsigned rgb, double alpha);
void wk_stroke_rect(double x, double y, double w, double h, unsigned rgb, double width, double alpha);
void wk_path(const double* xy, int n, int closed, int hasFill, unsigned fillRgb, double fillAlpha, int hasStroke,
             unsigned strokeRgb, double strokeWidth, double strokeAlpha);
void wk_ellipse(double cx, double cy, double rx, double ry, int hasFill, unsigned fillRgb, double fillAlpha,
                int hasStroke, unsigned strokeRgb, double strokeWidth, double strokeAlpha);
void wk_text_metrics(const char* family, int bold, double px, const char* text, double* out);
void wk_text_line(const char* family, int bold, double px, unsigned rgb, double x, double y, const char* text);
void wk_picture_make(int id, const unsigned char* rgba, int w, int h);
void wk_picture_draw(int id);
void wk_picture_drop(int id);

void wk_sound_load(int handle, const char* url);
void wk_sound_play(int handle);
double wk_sound_position(int handle);
void wk_sound_stop(int handle);
void wk_sound_release(int handle);

// While held, films are made but fetch nothing (the start screen's wait).
void wk_films_hold(int held);
void wk_film_open(int stream, const char* url);
void wk_film_play(int stream);
void wk_film_pause(int stream);
void wk_film_seek(int stream, double ms);
void wk_film_set_volume(int stream, double volume);
double wk_film_position(int stream);
int wk_film_playing(int stream);
double wk_film_volume(int stream);
int wk_film_frames(int stream);
void wk_film_draw(int stream, double w, double h);
void wk_film_close(int stream);

// The bytes (malloc'ed, length in *length), 0 when there is no such file,
// -1 (as a pointer value) when the storage cannot be reached.
char* wk_storage_read(const char* name, int maxBytes, int* length);
int wk_storage_write(const char* name, const char* bytes, int length);

// The accessibility tree's nodes as a JSON array, and one announcement.
void wk_a11y_update(const char* json);
void wk_a11y_announce(const char* text);

// The offline copy: state code (0 unavailable, 1 none, 2 partial, 3
// storing, 4 complete, 5 failed), total and stored bytes into out[0..2].
void wk_offline_state(double* out);
void wk_offline_store();
void wk_offline_remove();

int wk_open_url(const char* url);
double wk_now();
double wk_heap_bytes();
}
