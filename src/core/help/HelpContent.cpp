/*
 * Supplies the help's tutorials and questions from two constant tables and decides whether an
 * entry answers a search. The tables hold source texts only; texts() turns one entry into a list
 * of localized strings, title or question first. matches() takes such a list together with the
 * search as typed and trims the search itself, so it needs no preparation. Searching therefore
 * works on the words in the reader's language rather than on the source texts. Apart from the
 * tables, which are built once and then stay unchanged, no state is kept between calls.
 */
#include "core/help/HelpContent.h"

#include "core/Texts.h"

namespace pelvane::HelpContent {

// The table is built on the first call and lasts until the program ends, so the reference, and
// pointers to its entries, stay good between calls. C++ runs the initialization of a local static
// once, even when several threads make the first call together.
const QList<Tutorial>& tutorials()
{
    // QT_TRANSLATE_NOOP only marks a literal for the translation tools and leaves it as it is; the
    // lookup happens later, in texts(). A new title or step needs the mark, or the tools do not
    // collect it. The texts stay plain char literals because they hold characters such as “→” and
    // “…” that Latin-1 lacks: a QLatin1String would read every byte of their UTF-8 form as a
    // character of its own. The two QLatin1String values that open an entry are not passed on by
    // texts(), so a search does not look at them.
    static const QList<Tutorial> table {
        {QLatin1String("start"), QLatin1String("sparkles"), QT_TRANSLATE_NOOP("pelvane", "Getting started"),
            {
                QT_TRANSLATE_NOOP("pelvane", "pelvane starts with your file manager and a few widgets."),
                QT_TRANSLATE_NOOP("pelvane",
                    "Right-click the Dock between its items or at its ends for its menu; pelvane’s tray item "
                    "opens Settings too."),
                QT_TRANSLATE_NOOP(
                    "pelvane", "Turn on Open at Login in Settings → General, so it’s always around."),
            }},
        {QLatin1String("add"), QLatin1String("plus.square.on.square"),
            QT_TRANSLATE_NOOP("pelvane", "Add apps, files and folders"),
            {
                QT_TRANSLATE_NOOP("pelvane",
                    "Drag an app, file or folder from your file manager onto the Dock, or a link from your "
                    "browser."),
                QT_TRANSLATE_NOOP(
                    "pelvane", "Or right-click the Dock and choose Add Folder… or Add File or App…"),
                QT_TRANSLATE_NOOP("pelvane",
                    "A running app that isn’t in the Dock: right-click it and choose Keep in Dock."),
                QT_TRANSLATE_NOOP("pelvane", "Drag items to reorder them; drop one on Trash to remove it."),
            }},
        {QLatin1String("widgets"), QLatin1String("square.grid.2x2"),
            QT_TRANSLATE_NOOP("pelvane", "Add widgets"),
            {
                QT_TRANSLATE_NOOP("pelvane", "Right-click the Dock and choose Widget Gallery…"),
                QT_TRANSLATE_NOOP("pelvane", "Pick a style, then click + or drag the card onto the Dock."),
                QT_TRANSLATE_NOOP(
                    "pelvane", "Click a widget for details; right-click it for its options and style."),
            }},
        {QLatin1String("docks"), QLatin1String("square.stack"),
            QT_TRANSLATE_NOOP("pelvane", "Switch between Docks"),
            {
                QT_TRANSLATE_NOOP("pelvane",
                    "Choose New Empty Dock or New Dock from Current in pelvane’s tray item or in Settings → "
                    "Docks to make a second Dock."),
                // The keys as this desktop names them, as everywhere else in the program.
                QT_TRANSLATE_NOOP("pelvane",
                    "Switch with Ctrl+Alt+1 to Ctrl+Alt+9, Ctrl + scroll or a two-finger swipe over the "
                    "Dock."),
                QT_TRANSLATE_NOOP("pelvane",
                    "To switch from your desktop’s launcher or keyboard shortcuts, have them open "
                    "pelvane://profile/ followed by a Dock’s name."),
                QT_TRANSLATE_NOOP("pelvane",
                    "Give each Dock a color in Settings → Docks; it shows in the tray item’s menu and on the "
                    "Dock’s grip."),
            }},
        {QLatin1String("previews"), QLatin1String("macwindow.on.rectangle"),
            QT_TRANSLATE_NOOP("pelvane", "See an app’s windows"),
            {
                QT_TRANSLATE_NOOP(
                    "pelvane", "Rest the pointer on a running app to see its windows above the Dock."),
                QT_TRANSLATE_NOOP("pelvane", "Click one to bring it to the front, even if it’s minimized."),
                QT_TRANSLATE_NOOP("pelvane",
                    "A minimized window, or one on another workspace, shows its last picture or the app’s "
                    "icon."),
            }},
    };
    return table;
}

// The questions and answers tell what this program does on Linux: there is no system Dock to hide,
// badges come from the apps' own announcements, and there is no permission prompt and no gate on the
// home folder's folders.
const QList<Question>& questions()
{
    // Neighbouring literals are joined into one string, so a piece that ends between two words
    // must carry the space itself: "under a ", "Dock " and "that stays shown" read "under a Dock
    // that stays shown". The joined string is also what a translation is looked up by, so changing
    // a single character of it parts the text from its existing translations, whereas splitting it
    // at other places changes nothing.
    static const QList<Question> table {
        {QLatin1String("apple-dock"), QT_TRANSLATE_NOOP("pelvane", "My desktop’s panel still shows up."),
            QT_TRANSLATE_NOOP("pelvane",
                "pelvane runs beside your desktop’s own panels and docks and never hides them. Hide or "
                "remove one in your desktop’s own settings, or put pelvane on another edge in the "
                "Appearance tab.")},
        {QLatin1String("windows-behind"), QT_TRANSLATE_NOOP("pelvane", "Windows end up behind the Dock."),
            QT_TRANSLATE_NOOP("pelvane",
                "Turn on “Keep windows clear of the Dock” in the General tab: windows that reach under a "
                "Dock "
                "that stays shown are then moved and shrunk to end above it. It works whenever a window "
                "manager runs; there is no permission to give.")},
        {QLatin1String("badges"), QT_TRANSLATE_NOOP("pelvane", "App badges don’t show."),
            QT_TRANSLATE_NOOP("pelvane",
                "pelvane shows the counts that apps announce to docks and task bars, as chat and mail apps "
                "do; an app that announces none has no badge. The badge sits on the tile of the app’s "
                "desktop entry, pinned or running, and goes when the app hides it or quits. An app that "
                "asks for attention without a count shows an exclamation mark. No permission is needed.")},
        {QLatin1String("thumbnails"),
            QT_TRANSLATE_NOOP("pelvane", "Window previews show icons instead of pictures."),
            QT_TRANSLATE_NOOP("pelvane",
                "A window that is minimized or on another workspace cannot be pictured: its preview shows "
                "the "
                "last picture pelvane took of it since it started, else the app’s icon. No permission is "
                "needed; without a compositing manager, the parts of a window that others cover stay "
                "blank.")},
        {QLatin1String("one-window"),
            QT_TRANSLATE_NOOP("pelvane", "Clicking an app brings only one of its windows."),
            QT_TRANSLATE_NOOP("pelvane",
                "Activating an app brings its last used window to the front. To bring all its windows "
                "forward, turn on “Clicking an app brings all its windows forward” in the General tab.")},
        {QLatin1String("minimize"), QT_TRANSLATE_NOOP("pelvane", "Can clicking an app minimize it?"),
            QT_TRANSLATE_NOOP("pelvane",
                "Yes: turn on “Click an app to minimize it when it’s in front” in the General tab. A click "
                "on "
                "the app in front then minimizes its window, or all its windows when a click brings all "
                "windows forward. It needs a window manager.")},
        {QLatin1String("link"), QT_TRANSLATE_NOOP("pelvane", "How do I change a link’s name or icon?"),
            QT_TRANSLATE_NOOP("pelvane",
                "Right-click the link and choose “Edit Link…”. A link shows its website’s icon until you "
                "choose "
                "one of the symbols or an image of your own there; its name and address change there too.")},
        {QLatin1String("icon"),
            QT_TRANSLATE_NOOP("pelvane", "An app’s icon looks different from other docks."),
            QT_TRANSLATE_NOOP("pelvane",
                "pelvane takes each app’s icon from your icon theme, so it may differ from what other docks "
                "show. For another picture, right-click the app and choose “Change Icon…”.")},
        {QLatin1String("fullscreen"), QT_TRANSLATE_NOOP("pelvane", "Where is the Dock in fullscreen apps?"),
            QT_TRANSLATE_NOOP("pelvane",
                "It hides so as not to cover the app. Rest the pointer on the screen edge for a moment to "
                "bring it back.")},
        {QLatin1String("alarm"), QT_TRANSLATE_NOOP("pelvane", "An alarm didn’t ring."),
            QT_TRANSLATE_NOOP("pelvane",
                "Alarms ring only while pelvane runs and the computer is awake. Turn on “Open at Login” in "
                "the "
                "General tab, so that it always runs.")},
        {QLatin1String("backup"), QT_TRANSLATE_NOOP("pelvane", "How do I move my Docks to another computer?"),
            QT_TRANSLATE_NOOP("pelvane",
                "“Export Setup…” in the Backup tab writes every Dock and all settings to a file. On the "
                "other "
                "computer, choose “Import Setup…” in the same tab and pick that file.")},
        {QLatin1String("storage"),
            QT_TRANSLATE_NOOP("pelvane", "The storage scan asks for access to folders."),
            QT_TRANSLATE_NOOP("pelvane",
                "Linux asks nothing for your folders: the only question is pelvane’s own “Scan your home "
                "folder?”, and nothing is read before you answer “Scan”. The scan sizes the folders of your "
                "home folder, never a top-level Library folder, and does not enter other drives.")},
    };
    return table;
}

// Narrower than QString::trimmed(), which would take line breaks off as well. Only the ends are
// cut; spaces inside the search stay and must occur in the text just so. The tab is tested by
// itself because Unicode counts it as a control character, not as a space separator.
QString trimmedSearch(const QString& search)
{
    // Spaces of any width and tabs; a line break is a character like any other.
    const auto blank
        = [](QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; };
    // The range from begin up to, but not including, end is what remains. For a tab, a space,
    // "dock" and a space, begin goes from 0 to 2 and end from 7 to 6.
    qsizetype begin = 0;
    qsizetype end = search.size();
    while (begin < end && blank(search.at(begin)))
        ++begin;
    // Stopping at begin keeps the range from turning negative: with three spaces the first loop
    // has already brought begin to 3, equal to end, and the result is empty.
    while (end > begin && blank(search.at(end - 1)))
        --end;
    return search.mid(begin, end - begin);
}

// The whole search must occur as one run of characters within a single text. "widget gallery"
// finds the step that names the Widget Gallery, while "gallery widget" does not, and words spread
// over a title and a step do not add up to a match.
bool matches(const QStringList& texts, const QString& search)
{
    const QString needle = trimmedSearch(search);
    // No search, or one of blanks alone, leaves every entry in. Answering before the loop makes
    // that hold for an empty list of texts too, which would otherwise end in false.
    if (needle.isEmpty())
        return true;
    for (const QString& text : texts) {
        if (text.contains(needle, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Localizes at each call and keeps no result, so the table itself never holds a translated string.
// The title comes first and the steps follow in the table's order; a tutorial with four steps
// gives five texts.
QStringList texts(const Tutorial& tutorial)
{
    QStringList all {Text::localized(tutorial.title)};
    for (const char* step : tutorial.steps)
        all << Text::localized(step);
    return all;
}

// The answer is included, so a search also finds a question by words that occur only in its
// answer, as "compositing" does for the one about window previews.
QStringList texts(const Question& question)
{
    return {Text::localized(question.question), Text::localized(question.answer)};
}

} // namespace pelvane::HelpContent
