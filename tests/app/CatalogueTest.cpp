/*
 * Runs the whole chain from source texts to catalogue and compares the two ends. `scan` has the
 * project's script write a temporary catalogue, `readCatalogue` turns that file or the committed
 * one into `Message` lists, and `problems` walks the scanned list, looks each text up in the other
 * and returns one line per complaint. The first test drives this chain with small catalogues from
 * `catalogueWith`, one for each kind of complaint, and the second with the real sources. The last
 * two check which lupdate does the scanning and the German wording of a few texts.
 */
#include "support/Patience.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <gtest/gtest.h>

// The German catalogue against the sources: lupdate reads the texts the sources look up, and every
// one must have a finished German translation in the committed catalogue, under the program's one
// context, filled with the same values as its English.

namespace {

// Fixed when the tests are compiled, so the script, sources and catalogue are found from whatever
// folder the tests are started in.
const QString root = QStringLiteral(PELVANE_SOURCE_DIR);

// Context and source together are the key by which `problems` pairs a scanned text with its
// translation.
struct Message {
    QString context;
    QString source;
    QString translation;
    bool finished = true;
};

// A file that cannot be opened gives an empty list, and an XML error ends the loop with the
// messages read so far. Neither is reported here, so a caller for whom an empty list would look
// like success has to check for it.
QList<Message> readCatalogue(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name") {
            // A context's name stands ahead of its messages, so it is kept and given to each
            // message until the next name.
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            // Starting from a fresh value keeps the source and translation of the previous message
            // from leaking into this one.
            message = Message {context};
        } else if (xml.name() == u"source") {
            message.source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            // The attributes belong to the start element, so they are read before readElementText
            // moves the reader to the end tag. Any non-empty type, not just "unfinished", makes
            // the message count as not finished.
            const auto type = xml.attributes().value(QLatin1String("type"));
            message.finished = type.isEmpty();
            message.translation = xml.readElementText();
            // The message is added at its translation element, with the source read before it; a
            // message without that element does not get into the list.
            messages.append(message);
        }
    }
    return messages;
}

// The values a text is filled with: "%lld" and "%@" in their order (Text::localized fills them in
// turn), then Qt's numbered ones, which may stand in any order.
QStringList placeholders(const QString& text)
{
    // Order counts for these: "%@ · Session %lld of %lld" gives "%@", "%lld", "%lld", while the
    // same values with "%@" moved to the end give another list and so a complaint.
    static const QRegularExpression inTurn(QStringLiteral("%lld|%@"));
    static const QRegularExpression numbered(QStringLiteral("%L?\\d+"));
    QStringList found;
    for (const auto& match : inTurn.globalMatch(text))
        found << match.captured();
    QStringList byNumber;
    for (const auto& match : numbered.globalMatch(text))
        byNumber << match.captured();
    // Sorting takes the order out of the comparison: "%1 of %2" and "%2 von %1" both give "%1",
    // "%2". Repeats stay in the list, so a number used twice in English must be used twice in
    // German.
    byNumber.sort();
    return found + byNumber;
}

// Scans `sources` with the same command that refreshes the catalogue, into a file of its own, in
// `environment`.
QList<Message> scan(
    const QString& sources, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    // The folder and the scanned file go when this function returns, so the file is read into
    // memory before that.
    QTemporaryDir dir;
    const QString scanned = dir.filePath(QStringLiteral("scan_de.ts"));
    QProcess lupdate;
    lupdate.setProcessEnvironment(environment);
    lupdate.start(
        QStringLiteral("bash"), {root + QStringLiteral("/scripts/update-translations"), sources, scanned});
    // waitForFinished is also false when bash could not be started or the time ran out.
    // ADD_FAILURE is used because an ASSERT cannot leave a function that returns a value; the test
    // goes on with an empty list.
    if (!lupdate.waitForFinished(pelvane::patienceMs) || lupdate.exitCode() != 0) {
        ADD_FAILURE() << "update-translations failed: " << lupdate.readAllStandardError().toStdString();
        return {};
    }
    return readCatalogue(scanned);
}

// One line for each text the catalogue does not serve.
QStringList problems(const QList<Message>& scanned, const QList<Message>& catalogue)
{
    QStringList found;
    for (const Message& text : scanned) {
        const QString quoted = u'"' + text.source + u'"';
        // Checked first and exactly, case included: "Minimized" in the context "Pelvane" gets this
        // one line and is not looked up as well.
        if (text.context != u"pelvane") {
            found << QStringLiteral("outside \"pelvane\" (in \"%1\"): %2").arg(text.context, quoted);
            continue;
        }
        const auto german = std::find_if(catalogue.begin(), catalogue.end(),
            [&](const Message& m) { return m.context == text.context && m.source == text.source; });
        // Only the first complaint that fits is reported, and testing for the end first keeps the
        // later branches from reading through an invalid iterator.
        if (german == catalogue.end())
            found << QStringLiteral("no German: ") + quoted;
        else if (!german->finished || german->translation.isEmpty())
            found << QStringLiteral("unfinished: ") + quoted;
        else if (placeholders(german->translation) != placeholders(text.source))
            found << QStringLiteral("other values in German: %1 -> \"%2\"").arg(quoted, german->translation);
    }
    return found;
}

// Builds a catalogue of at most two messages, "Quit" and the session text. A null German leaves
// its message out, an empty one writes an empty translation, and `quitType` becomes the type
// attribute of "Quit" alone.
QString catalogueWith(const QString& quitGerman, const QString& sessionGerman, const char* quitType = nullptr)
{
    auto message = [](const QString& english, const QString& german, const char* type) {
        if (german.isNull())
            return QString();
        const QString attribute
            = type ? QStringLiteral(" type=\"%1\"").arg(QString::fromLatin1(type)) : QString();
        return QStringLiteral("<message><source>%1</source><translation%2>%3</translation></message>")
            .arg(english.toHtmlEscaped(), attribute, german.toHtmlEscaped());
    };
    // The arg call with several arguments fills "%1" and "%2" in one pass, so a percent sign
    // inside an inserted message is not taken for a place to fill.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><!DOCTYPE TS><TS version=\"2.1\" "
                          "language=\"de_DE\"><context><name>pelvane</name>%1%2</context></TS>")
        .arg(message(QStringLiteral("Quit"), quitGerman, quitType),
            message(QStringLiteral("%@ · Session %lld of %lld"), sessionGerman, nullptr));
}

} // namespace

// Each case compares the complete list of complaints, so an extra one fails it just as a missing
// one does.
TEST(Catalogue, RefusesTextsWithoutAFinishedGermanThatFillsTheSameValues)
{
    const QString fixtures = QStringLiteral(PELVANE_FIXTURES "/catalogue/");
    const QString session = QStringLiteral("%@ · Sitzung %lld von %lld");
    const struct {
        const char* name;
        const char* sources;
        QString catalogue;
        QStringList problems;
    } cases[] = {
        {"complete", "Good.cpp", catalogueWith(QStringLiteral("Beenden"), session), {}},
        {"missing", "Good.cpp", catalogueWith(QString(), session), {QStringLiteral("no German: \"Quit\"")}},
        {"unfinished", "Good.cpp", catalogueWith(QStringLiteral("Beenden"), session, "unfinished"),
            {QStringLiteral("unfinished: \"Quit\"")}},
        {"empty", "Good.cpp", catalogueWith(QStringLiteral(""), session),
            {QStringLiteral("unfinished: \"Quit\"")}},
        {"dropped value", "Good.cpp",
            catalogueWith(QStringLiteral("Beenden"), QStringLiteral("%@ · Sitzung %lld")),
            {QStringLiteral(
                "other values in German: \"%@ · Session %lld of %lld\" -> \"%@ · Sitzung %lld\"")}},
        {"values swapped", "Good.cpp",
            catalogueWith(QStringLiteral("Beenden"), QStringLiteral("Sitzung %lld von %lld · %@")),
            {QStringLiteral(
                "other values in German: \"%@ · Session %lld of %lld\" -> \"Sitzung %lld von %lld · %@\"")}},
        {"stray context", "Stray.cpp", catalogueWith(QStringLiteral("Beenden"), session),
            {QStringLiteral("outside \"pelvane\" (in \"Pelvane\"): \"Minimized\"")}},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".ts"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.catalogue.toUtf8());
        // Closing writes out what is still buffered, so that readCatalogue sees the whole file
        // below.
        file.close();
        const QList<Message> scanned = scan(fixtures + QString::fromLatin1(c.sources));
        // With nothing scanned, `problems` would have nothing to complain about and the "complete"
        // case would pass unproven.
        ASSERT_FALSE(scanned.isEmpty());
        EXPECT_EQ(problems(scanned, readCatalogue(path)), c.problems);
    }
}

TEST(Catalogue, EveryTextOfTheProgramHasItsGerman)
{
    const QList<Message> scanned = scan(root + QStringLiteral("/src"));
    // A scan that found few texts or none would leave `found` empty and the test green, so a
    // minimum is asked for first.
    ASSERT_GT(scanned.size(), 300);
    const QStringList found
        = problems(scanned, readCatalogue(root + QStringLiteral("/translations/pelvane_de.ts")));
    EXPECT_TRUE(found.isEmpty()) << found.size()
                                 << " texts without their German (scripts/update-translations, "
                                 << "then translate):\n  "
                                 << found.join(QStringLiteral("\n  ")).toStdString();
}

// On a desktop with Qt 5's tools, the `lupdate` first on PATH is qtchooser's, which runs Qt 5's or fails
// when there is none: the catalogue is scanned by Qt 6's own all the same.
TEST(Catalogue, ScansWithQt6sLupdateWhateverIsFirstOnPath)
{
    QTemporaryDir bin;
    const QString impostor = bin.filePath(QStringLiteral("lupdate"));
    QFile file(impostor);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\necho \"lupdate: could not exec '/usr/lib/qt5/bin/lupdate'\" >&2\nexit 1\n");
    file.close();
    // A new file is not executable, and a search along PATH would pass over it; the impostor must
    // be runnable to stand in the way.
    ASSERT_TRUE(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The impostor's folder goes in front and the rest of PATH stays, so the script still finds
    // its other tools.
    environment.insert(QStringLiteral("PATH"), bin.path() + u':' + environment.value(QStringLiteral("PATH")));

    const QList<Message> scanned = scan(QStringLiteral(PELVANE_FIXTURES "/catalogue/Good.cpp"), environment);
    QStringList sources;
    for (const Message& message : scanned)
        sources << message.source;
    EXPECT_TRUE(sources.contains(QStringLiteral("Quit"))) << sources.join(u'|').toStdString();
}

TEST(Catalogue, GermanSaysWhatAGermanLinuxDesktopSays)
{
    // The words German desktops use for these, not older or macOS ones ("Sichern", "Fest belegt").
    const struct {
        const char* source;
        const char* german;
    } cases[] = {
        {"Save", "Speichern"},
        {"Kernel & Unevictable", "Kernel & nicht auslagerbar"},
        {"Zswap Pool", "Zswap-Pool"},
    };
    const QList<Message> catalogue = readCatalogue(root + QStringLiteral("/translations/pelvane_de.ts"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        // Matched by source alone, whatever the context; the ASSERT below must come before the
        // iterator is used.
        const auto it = std::ranges::find_if(
            catalogue, [&](const Message& m) { return m.source == QString::fromUtf8(c.source); });
        ASSERT_NE(it, catalogue.end());
        EXPECT_EQ(it->translation, QString::fromUtf8(c.german));
        EXPECT_TRUE(it->finished);
    }
}
