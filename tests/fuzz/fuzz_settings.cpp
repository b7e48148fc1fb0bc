// Any bytes as the settings file: the reader agrees with the standard formatted read of six 32-bit
// integers, and loading them leaves the dialog in a state it can hold.

#include "settings/Form2.h"
#include "settings/SettingsText.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using namespace quop;

// The bytes as they are, without a copy.
class TMemoryBuffer : public std::streambuf {
public:
    TMemoryBuffer(const std::uint8_t* data, std::size_t size) {
        char* begin = const_cast<char*>(reinterpret_cast<const char*>(data));
        setg(begin, begin, begin + size);
    }
};

class TCountingHost final : public TForm2Host {
public:
    int Shows = 0;
    int StyleChanges = 0;
    void SetCreatureStayOnTop(bool) override { ++StyleChanges; }
    void ShowCreatureWindow() override { ++Shows; }
    void CloseCreatureWindow() override { std::abort(); }
    void HideDialog() override { std::abort(); }
    void OpenAddress(const std::string&) override { std::abort(); }
    void ShowMessage(const std::string&) override { std::abort(); }
};

TSettingsValues ReadLikeAStream(const std::string& text) {
    std::istringstream in(text);
    TSettingsValues values;
    std::int32_t value = 0;
    while (values.Count < SettingsCount && in >> value) values.Ticked[values.Count++] = value != 0;
    return values;
}

// In memory where there is a tmpfs: rewriting a file on disk is what would slow the search most.
std::filesystem::path ScratchDirectory() {
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

const std::filesystem::path& ScratchFile() {
    static const std::filesystem::path path =
        ScratchDirectory() / ("quop-fuzz-settings-" + std::to_string(::getpid()) + ".cfg");
    // Registered after the path exists, so it runs before the path is destroyed.
    static const int removeAtExit = std::atexit([] {
        std::error_code error;
        std::filesystem::remove(path, error);
    });
    (void)removeAtExit;
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TMemoryBuffer buffer(data, size);
    const TSettingsValues values = ParseSettings(buffer);
    const TSettingsValues expected = ReadLikeAStream(text);
    if (values.Count != expected.Count) std::abort();
    for (int i = 0; i < values.Count; ++i)
        if (values.Ticked[i] != expected.Ticked[i]) std::abort();

    // The same bytes through the file and the model.
    std::ofstream(ScratchFile(), std::ios::binary | std::ios::trunc) << text;
    TCountingHost host;
    TForm2 form(host, ScratchFile().string());
    form.LoadSettings();
    if (form.cNemsemmi.Checked() && !form.cNemegym.Checked()) std::abort();
    // cTopClick runs once more after the cTop line, and only then.
    const bool topApplied = values.Count >= 2;
    const int topRuns = topApplied ? (values.Ticked[1] ? 1 : 2) : 0;
    if (host.Shows != topRuns || host.StyleChanges != topRuns) std::abort();
    if (topApplied && form.cTop.Checked() != values.Ticked[1]) std::abort();
    for (int i = 0; i < values.Count && i < 4; ++i)
        if (form.Box(SettingsOrder[i]).Checked() != values.Ticked[i]) std::abort();
    return 0;
}
