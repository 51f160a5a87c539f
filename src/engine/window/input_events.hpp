#pragma once

struct SDL_Window;
union SDL_Event;

namespace zv {

/// Hands the current App the system's clipboard and browser.
void ProvideDesktopHost();
/// Puts a key, text, mouse or finger event into the current App's input queue; others are ignored.
void QueueInputEvent(SDL_Window* window, const SDL_Event& event);
/// Makes the system follow what the game wants: a captured mouse, and text entry.
void FollowInputModes();

}  // namespace zv
