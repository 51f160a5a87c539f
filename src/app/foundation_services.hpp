#pragma once

namespace zv {

class App;

/// Hands the App its analytics file and its item catalogue.
void ProvideFoundationServices(App& app);
/// Starts what runs before the first scene: the stored settings, the worker pool and the timers.
void StartFoundation();

}  // namespace zv
