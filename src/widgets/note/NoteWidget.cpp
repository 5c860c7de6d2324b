#include "widgets/note/NoteWidget.h"

#include "core/Texts.h"
#include "model/DockModel.h"
#include "widgets/kit/WidgetCard.h"
#include "widgets/note/NoteEditor.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace pelvane {

namespace {

QColor rgb(int r, int g, int b)
{
    return QColor(r, g, b);
}

QColor grey(qreal white)
{
    return QColor::fromRgbF(white, white, white);
}

// The whole palette of an appearance, so that everything inside the note (the editor's own menu
// included) is drawn light on black paper and dark on coloured paper.
QPalette paletteOf(SystemColors::Appearance appearance)
{
    return appearance == SystemColors::Appearance::dark ? QPalette(rgb(60, 60, 60), rgb(30, 30, 30))
                                                        : QPalette(rgb(236, 236, 236), rgb(246, 246, 246));
}

} // namespace

NoteWidget::NoteWidget(WidgetContext context, QWidget* parent)
    : WidgetView(std::move(context), parent)
    , m_card(new WidgetCard(this))
    , m_editor(new NoteEditor(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_editor->setPlaceholderText(Text::localized("Note"));
    // Read as the note it is, whatever it holds.
    m_editor->setAccessibleName(Text::localized("Note"));
    connect(m_editor, &NoteEditor::textChanged, this, &NoteWidget::textEdited);
    contextChanged();
}

bool NoteWidget::showsPlaceholder() const
{
    return m_editor->document()->isEmpty() && !m_editor->placeholderText().isEmpty();
}

std::optional<QColor> NoteWidget::fill(NotePaper paper)
{
    switch (paper) {
    case NotePaper::yellow:
        return rgb(232, 193, 78);
    case NotePaper::orange:
        return rgb(242, 160, 90);
    case NotePaper::pink:
        return rgb(242, 167, 195);
    case NotePaper::blue:
        return rgb(156, 200, 242);
    case NotePaper::green:
        return rgb(168, 216, 142);
    case NotePaper::white:
        return grey(0.97);
    case NotePaper::black:
        return grey(0.12);
    case NotePaper::clear:
        return std::nullopt;
    }
    return std::nullopt;
}

QColor NoteWidget::ink(NotePaper paper)
{
    switch (paper) {
    case NotePaper::black:
        return Qt::white;
    case NotePaper::clear:
        return SystemColors::primary();
    default:
        return Qt::black;
    }
}

std::optional<SystemColors::Appearance> NoteWidget::appearance(NotePaper paper)
{
    switch (paper) {
    case NotePaper::black:
        return SystemColors::Appearance::dark;
    case NotePaper::clear:
        return std::nullopt;
    default:
        return SystemColors::Appearance::light;
    }
}

QMap<QString, QString> NoteWidget::storedSettings() const
{
    const WidgetContext& c = context();
    if (c.model) {
        if (const std::optional<DockItem> item = c.model->layout().findItem(c.item.id))
            return item->settings;
    }
    return c.item.settings;
}

void NoteWidget::contextChanged()
{
    const WidgetContext& c = context();
    const QMap<QString, QString> settings = storedSettings();
    const auto color = settings.constFind(colorKey);
    showPaper(notePaper(color == settings.cend() ? std::nullopt : std::optional(*color)));

    // A new font lays the whole text out again: only when the size really changes.
    const QFont font = c.bodyFont();
    if (m_editor->font() != font)
        m_editor->setFont(font);

    const QString stored = settings.value(textKey);
    if (stored != m_shown) {
        // A change made elsewhere; our own writes come back equal and leave the editor alone.
        m_shown = stored;
        m_settingText = true;
        m_editor->setText(stored);
        m_settingText = false;
    }
    resizeEvent(nullptr);
}

void NoteWidget::textEdited()
{
    if (m_settingText)
        return;
    QString text = m_editor->text();
    if (text == m_shown)
        return;
    m_shown = text;
    context().binding(textKey, QString()).set(std::move(text));
    // Written, so no longer unsaved; this also ends the undo step, so each key undoes alone.
    m_editor->document()->setModified(false);
}

void NoteWidget::showPaper(NotePaper paper)
{
    if (m_paperShown && paper == m_paper)
        return;
    m_paper = paper;
    m_paperShown = true;

    const std::optional<SystemColors::Appearance> scheme = appearance(paper);
    // A palette that sets nothing inherits the surroundings'.
    setPalette(scheme ? paletteOf(*scheme) : QPalette());
    const QColor c = ink(paper);
    QPalette colors;
    colors.setColor(QPalette::Text, SystemColors::withOpacity(c, textOpacity));
    colors.setColor(QPalette::PlaceholderText, SystemColors::withOpacity(c, placeholderOpacity));
    colors.setColor(QPalette::Highlight, SystemColors::withOpacity(c, tintOpacity));
    colors.setColor(QPalette::HighlightedText, c.lightness() < 128 ? Qt::white : Qt::black);
    colors.setColor(QPalette::Base, Qt::transparent);
    m_editor->setPalette(colors);
    m_card->setVisible(!fill(paper));
    update();
}

void NoteWidget::paintEvent(QPaintEvent*)
{
    if (const std::optional<QColor> paperFill = fill(m_paper))
        QPainter(this).fillRect(rect(), *paperFill);
}

void NoteWidget::resizeEvent(QResizeEvent*)
{
    m_card->setGeometry(rect());
    // The editor reaches into the leading and trailing insets by as much as its text is indented,
    // so the text and the placeholder line up with the padding.
    QMarginsF insets = context().padding();
    insets.setLeft(std::max<qreal>(0, insets.left() - NoteEditor::textIndent));
    insets.setRight(std::max<qreal>(0, insets.right() - NoteEditor::textIndent));
    m_editor->setGeometry(QRectF(rect()).marginsRemoved(insets).toRect());
}

void NoteWidget::changeEvent(QEvent* event)
{
    // Clear paper writes in the surroundings' colour, which follows the desktop's.
    if (event->type() == QEvent::ApplicationPaletteChange && m_paper == NotePaper::clear) {
        m_paperShown = false;
        showPaper(m_paper);
    }
    WidgetView::changeEvent(event);
}

} // namespace pelvane
