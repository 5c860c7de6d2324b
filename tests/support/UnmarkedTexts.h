#pragma once

#include "widgets/kit/ElidedLabel.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QWidget>

namespace pelvane {

// The texts a user can read in windows and menus that never went through the translation, found
// while a MarkingTranslator lives: a translated text reads "[Quit]", and a text put together from
// translated parts and figures ("[Session] 2 [of] 4") counts as translated. `fixed` lists what is
// shown as it stands: names ("English", "Deutsch", "AirDrop"), fixture data, locale-made dates.
class UnmarkedTexts {
public:
    explicit UnmarkedTexts(QStringList fixed = {})
        : m_fixed(std::move(fixed) + neverTranslated)
    { }

    // Names the program shows as they are in every language.
    static inline const QStringList neverTranslated {QStringLiteral("English"), QStringLiteral("Deutsch"),
        QStringLiteral("Liquid Glass"), QStringLiteral("AirDrop"), QStringLiteral("Spotify"),
        QStringLiteral("Claude Code"), QStringLiteral("pelvane")};

    // Every text of `root` and everything under it, its actions and their menus included.
    UnmarkedTexts& walk(const QWidget& root)
    {
        look(root);
        for (const QWidget* widget : root.findChildren<QWidget*>())
            look(*widget);
        return *this;
    }

    const QStringList& found() const { return m_found; }

private:
    void look(const QWidget& widget)
    {
        const QString where = QString::fromLatin1(widget.metaObject()->className());
        if (widget.isWindow())
            check(widget.windowTitle(), where + QStringLiteral(" title"));
        check(widget.toolTip(), where + QStringLiteral(" tool tip"));
        check(widget.accessibleName(), where + QStringLiteral(" accessible name"));
        if (const auto* label = qobject_cast<const QLabel*>(&widget))
            check(QTextDocumentFragment::fromHtml(label->text()).toPlainText(), where);
        if (const auto* label = qobject_cast<const ElidedLabel*>(&widget))
            check(label->text(), where);
        if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
            check(button->text(), where);
        if (const auto* field = qobject_cast<const QLineEdit*>(&widget))
            check(field->placeholderText(), where + QStringLiteral(" placeholder"));
        if (const auto* field = qobject_cast<const QPlainTextEdit*>(&widget))
            check(field->placeholderText(), where + QStringLiteral(" placeholder"));
        if (const auto* box = qobject_cast<const QGroupBox*>(&widget))
            check(box->title(), where);
        if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
            for (int i = 0; i < combo->count(); ++i)
                check(combo->itemText(i), where + QStringLiteral(" entry"));
        }
        if (const auto* tabs = qobject_cast<const QTabBar*>(&widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                check(tabs->tabText(i), where + QStringLiteral(" tab"));
        }
        for (const QAction* action : widget.actions())
            lookAt(*action, where);
    }

    void lookAt(const QAction& action, const QString& where)
    {
        check(action.text(), where + QStringLiteral(" action"));
        if (action.toolTip() != QString(action.text()).remove(u'&'))
            check(action.toolTip(), where + QStringLiteral(" action tool tip"));
        if (const QMenu* menu = action.menu()) {
            check(menu->title(), where + QStringLiteral(" menu"));
            for (const QAction* inner : menu->actions())
                lookAt(*inner, where + QStringLiteral(" > ") + action.text());
        }
    }

    void check(const QString& text, const QString& where)
    {
        // Innermost first: "[[Focus] · Session 1 of 4]" is a translated text filled with another.
        static const QRegularExpression marked(QStringLiteral("\\[[^\\[\\]]*\\]"));
        QString rest = text;
        for (qsizetype before = -1; before != rest.size();) {
            before = rest.size();
            rest.remove(marked);
        }
        for (const QString& name : m_fixed) {
            // A name counts only as a whole word: "S" for Sunday leaves "Save" alone.
            const auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
            const QString pattern = (isWordChar(name.front()) ? QStringLiteral("(?<!\\w)") : QString())
                + QRegularExpression::escape(name)
                + (isWordChar(name.back()) ? QStringLiteral("(?!\\w)") : QString());
            rest.remove(QRegularExpression(pattern, QRegularExpression::UseUnicodePropertiesOption));
        }
        if (std::any_of(rest.begin(), rest.end(), [](QChar c) { return c.isLetter(); }))
            m_found << where + QStringLiteral(": \"") + text + u'"';
    }

    QStringList m_fixed;
    QStringList m_found;
};

} // namespace pelvane
