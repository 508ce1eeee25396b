#pragma once

namespace wk::qt {

// GStreamer as the course needs it, set up once before Qt Multimedia makes
// its first object:
// - no camera or capture-card providers: Qt's device list loads every one
//   of them, and the Vulkan one alone brings a software renderer of some
//   40 MB that the course never uses;
// - one thread per video decoder: GStreamer's libav decoders start one per
//   processor core for every film, each with frames and a heap arena of
//   its own (the gallery's six films held over a hundred threads and
//   several hundred megabytes); one decodes the course's films in real
//   time;
// - a few pictures queued before Qt's video sink instead of a second's
//   worth: the gallery holds six films ready at once.
void prepareGStreamer();

// Whether any audio sink opens here, tried once in GStreamer's own order
// (PulseAudio, ALSA, …). Sinks that fail are put out of GStreamer's choice,
// so that later pipelines neither wait for them nor print their errors
// again; the errors of this one try are not printed (the caller says in one
// line what they amount to). `qtListsOutputs` skips the try when Qt already
// knows an output.
bool findAudioOutput(bool qtListsOutputs);

}  // namespace wk::qt
