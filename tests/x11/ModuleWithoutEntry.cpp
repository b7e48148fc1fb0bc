// A library that loads but offers no settings view.

extern "C" __attribute__((visibility("default"))) int QuopNotTheSettingsView() {
    return 0;
}
