// The replay parser and formatter. For every line of the input that parses,
// formatting it and parsing that again must give a line that formats the
// same (one pass of format/parse reaches a fixed point, so a recording that
// is read and written back keeps its lines), and the whole text read as a
// script must never crash whatever it holds.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/app/replay.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;

        std::string error;
        std::optional<eng::ReplayEvent> first = eng::ParseReplayLine(line, error);
        if (!first) continue;
        FUZZ_CHECK(error.empty(), "a parsed line came with an error");
        const std::string written = eng::FormatReplayLine(*first);
        std::optional<eng::ReplayEvent> second = eng::ParseReplayLine(written, error);
        FUZZ_CHECK(second.has_value(), "a formatted line does not parse again");
        const std::string rewritten = eng::FormatReplayLine(*second);
        if (rewritten != written)
            std::fprintf(stderr, "line: \"%s\"\nwritten: \"%s\"\nrewritten: \"%s\"\n", line.c_str(),
                         written.c_str(), rewritten.c_str());
        FUZZ_CHECK(rewritten == written, "parse -> format -> parse changed the line");
        std::optional<eng::ReplayEvent> third = eng::ParseReplayLine(rewritten, error);
        FUZZ_CHECK(third && *third == *second, "the formatted line is not a fixed point");
        FUZZ_CHECK(second->kind == first->kind && second->frame == first->frame &&
                       second->text == first->text && second->target == first->target &&
                       second->keyName == first->keyName && second->pointer == first->pointer,
                   "formatting changed what the line says");
    }
    eng::ReplayScript script;
    if (script.LoadFromString(text, "fuzz")) {
        int64_t last = 0;
        for (const eng::ReplayEvent& e : script.events()) {
            FUZZ_CHECK(e.frame >= last, "a loaded script goes back in time");
            last = e.frame;
        }
    }
    return 0;
}
