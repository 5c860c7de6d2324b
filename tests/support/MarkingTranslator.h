#pragma once

#include <QCoreApplication>
#include <QTranslator>

namespace pelvane {

// A translation into "[English text]" for every text looked up while it lives, so a test can tell
// texts that go through the translation from texts that never do.
class MarkingTranslator final : public QTranslator {
public:
    MarkingTranslator() { QCoreApplication::installTranslator(this); }
    ~MarkingTranslator() override { QCoreApplication::removeTranslator(this); }

    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char* = nullptr, int = -1) const override
    {
        return u'[' + QString::fromUtf8(source) + u']';
    }
};

} // namespace pelvane
