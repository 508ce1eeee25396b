#pragma once

namespace platform {
class Library;
}

namespace artwork::lesson {

// The lesson pages' artwork, theme by theme; each adds its page parts.
void registerFilmArt(platform::Library& library);
void registerAtmosphereArt(platform::Library& library);
void registerCloudArt(platform::Library& library);
void registerWindArt(platform::Library& library);
void registerCycloneArt(platform::Library& library);
void registerInteractiveArt(platform::Library& library);

}  // namespace artwork::lesson
