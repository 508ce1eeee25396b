#include "host_qt/media/gstreamer_setup.h"

#include <dlfcn.h>
#include <gst/gst.h>

#include <cstring>

namespace wk::qt {

namespace {

constexpr int kDecoderThreads = 1;
constexpr int kQueuedPictures = 4;

// "deep-element-added" of any bin: (bin, sub-bin, element).
gboolean elementAdded(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
  if (count < 3) return TRUE;
  auto* element = static_cast<GstElement*>(g_value_get_object(&values[2]));
  GstElementFactory* factory = element ? gst_element_get_factory(element) : nullptr;
  const char* name = factory ? gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory)) : nullptr;
  if (!name) return TRUE;
  if (std::strcmp(name, "queue") == 0) {
    gchar* queue = gst_object_get_name(GST_OBJECT(element));
    if (queue && std::strcmp(queue, "videoQueue") == 0) g_object_set(element, "max-size-buffers", kQueuedPictures, nullptr);
    g_free(queue);
    return TRUE;
  }
  if (std::strncmp(name, "avdec_", 6) != 0) return TRUE;
  GParamSpec* threads = g_object_class_find_property(G_OBJECT_GET_CLASS(element), "max-threads");
  if (threads && G_PARAM_SPEC_VALUE_TYPE(threads) == G_TYPE_INT) g_object_set(element, "max-threads", kDecoderThreads, nullptr);
  return TRUE;
}

void dropVideoDeviceProviders() {
  GstRegistry* registry = gst_registry_get();
  GList* providers = gst_registry_get_feature_list(registry, GST_TYPE_DEVICE_PROVIDER_FACTORY);
  for (GList* l = providers; l; l = l->next) {
    auto* factory = GST_DEVICE_PROVIDER_FACTORY(l->data);
    const char* klass = gst_device_provider_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS);
    if (klass && std::strstr(klass, "Video")) gst_registry_remove_feature(registry, GST_PLUGIN_FEATURE(factory));
  }
  gst_plugin_feature_list_free(providers);
}

// ALSA prints its own errors (a missing card, an unknown device) unless
// told otherwise; its handler is variadic.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

class AlsaErrorsMuted {
 public:
  AlsaErrorsMuted() {
    // The library the ALSA sink uses; loaded here a moment early.
    library_ = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (library_) set_ = reinterpret_cast<SetHandler>(::dlsym(library_, "snd_lib_error_set_handler"));
    if (set_) set_(quietAlsa);
  }
  ~AlsaErrorsMuted() {
    if (set_) set_(nullptr);  // ALSA's own printing again
  }
  AlsaErrorsMuted(const AlsaErrorsMuted&) = delete;
  AlsaErrorsMuted& operator=(const AlsaErrorsMuted&) = delete;

 private:
  using SetHandler = int (*)(AlsaErrorHandler);
  void* library_ = nullptr;  // never closed: the sink keeps using it
  SetHandler set_ = nullptr;
};

bool opens(GstElementFactory* factory) {
  GstElement* sink = gst_element_factory_create(factory, nullptr);
  if (!sink) return false;
  gst_object_ref_sink(sink);
  bool ok = gst_element_set_state(sink, GST_STATE_READY) == GST_STATE_CHANGE_SUCCESS;
  gst_element_set_state(sink, GST_STATE_NULL);
  gst_object_unref(sink);
  return ok;
}

}  // namespace

void prepareGStreamer() {
  static bool done = false;
  if (done) return;
  done = true;
  // Qt's own gst_init later finds GStreamer ready and changes nothing.
  if (!gst_init_check(nullptr, nullptr, nullptr)) return;
  dropVideoDeviceProviders();
  guint signal = g_signal_lookup("deep-element-added", GST_TYPE_BIN);
  if (signal != 0) g_signal_add_emission_hook(signal, 0, elementAdded, nullptr, nullptr);
}

bool findAudioOutput(bool qtListsOutputs) {
  if (qtListsOutputs) return true;
  if (!gst_is_initialized()) return false;
  GList* sinks = gst_element_factory_list_get_elements(GST_ELEMENT_FACTORY_TYPE_SINK | GST_ELEMENT_FACTORY_TYPE_MEDIA_AUDIO,
                                                       GST_RANK_MARGINAL);
  sinks = g_list_sort(sinks, gst_plugin_feature_rank_compare_func);
  bool found = false;
  {
    AlsaErrorsMuted muted;
    for (GList* l = sinks; l && !found; l = l->next) {
      auto* factory = GST_ELEMENT_FACTORY(l->data);
      const char* name = gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory));
      // OpenAL only reaches the devices tried before it, and its fallback
      // writes nowhere: it would stand for an output that is not there.
      bool wrapper = std::strcmp(name, "openalsink") == 0;
      if (!wrapper && opens(factory)) {
        found = true;
      } else {
        gst_plugin_feature_set_rank(GST_PLUGIN_FEATURE(factory), GST_RANK_NONE);
      }
    }
  }
  gst_plugin_feature_list_free(sinks);
  return found;
}

}  // namespace wk::qt
