#pragma once
// The desktop's stand-ins for a phone's share sheet and picture files: a shared text
// goes to the clipboard (there is no chooser to hand a picture to, so the picture
// stays in its file), and named pictures are painted by the game's registry and
// written as PNG. The app installs both at start-up.
#include "engine/platform/ShareSheet.h"
#include "engine/sdl/PainterRegistry.h"

namespace engine::sdl {

// Shared: the text is on the clipboard (target "clipboard"). NotShared: no clipboard
// in this run (the video subsystem is not running, or SDL refused the text).
void ShareToClipboard(const ShareRequest& request, const ShareSheet::Callback& done);
void InstallClipboardShareSheet();

// Paints `name` with the registry (fonts from FontLibrary::DefaultDir(), opened on
// first use) and encodes it as PNG. Throws PictureError for a name the registry does
// not know or when encoding fails. The registry must outlive the installed encoder.
void InstallPictureEncoder(const PainterRegistry& registry);

}  // namespace engine::sdl
