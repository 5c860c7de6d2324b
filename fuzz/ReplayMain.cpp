// Feeds every file of each harness's corpus to the harness once, in the project's own build: the
// inputs that once crashed a reader stay fixed without clang or libFuzzer.
#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdint>
#include <cstdio>

#define PELVANE_HARNESS(name) extern "C" int pelvaneFuzz_##name(const uint8_t* data, size_t size);
#include "Harnesses.inc"
#undef PELVANE_HARNESS

namespace {

struct Harness {
    const char* name;
    int (*run)(const uint8_t*, size_t);
};

const Harness harnesses[] = {
#define PELVANE_HARNESS(name) {#name, pelvaneFuzz_##name},
#include "Harnesses.inc"
#undef PELVANE_HARNESS
};

} // namespace

// LeakSanitizer leaves out, by name, what the libraries we call keep until the process ends.
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" PELVANE_LSAN_SUPPRESSIONS;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
        return 2;
    }
    pelvane::fuzz::ensureApplication();
    const QDir root(QString::fromLocal8Bit(argv[1]));
    int failures = 0;
    int total = 0;
    for (const Harness& harness : harnesses) {
        const QDir folder(root.filePath(QString::fromLatin1(harness.name)));
        const QStringList files = folder.entryList(QDir::Files, QDir::Name);
        // A harness without seeds would replay nothing and prove nothing.
        if (files.isEmpty()) {
            std::fprintf(stderr, "%s: no corpus in %s\n", harness.name, qPrintable(folder.path()));
            ++failures;
            continue;
        }
        for (const QString& file : files) {
            const QString path = folder.filePath(file);
            QFile input(path);
            if (!input.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "%s: cannot read %s\n", harness.name, qPrintable(path));
                ++failures;
                continue;
            }
            const QByteArray bytes = input.readAll();
            pelvane::fuzz::setCurrentInput(path);
            harness.run(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
            ++total;
        }
        std::printf("%-20s %4lld inputs\n", harness.name, static_cast<long long>(files.size()));
    }
    pelvane::fuzz::setCurrentInput({});
    std::printf("%d passed, %d failed\n", total, failures);
    return failures == 0 ? 0 : 1;
}
