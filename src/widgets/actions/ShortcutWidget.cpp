/*
 * Runs the shortcut named in the item's settings, on a click or with files dropped on the tile.
 * The name is read from the context each time and the running state from the shared catalogue;
 * refresh() turns both into title, tooltip and pulse. A missing catalogue is allowed throughout:
 * the tile still shows its name but runs nothing.
 */
#include "widgets/actions/ShortcutWidget.h"

#include "core/Texts.h"
#include "widgets/actions/ActionLabel.h"
#include "widgets/actions/ShortcutsCatalog.h"
#include "widgets/kit/SystemColors.h"

#include <QDropEvent>
#include <QMimeData>
#include <QToolTip>

#include <algorithm>

namespace pelvane {

namespace {

// Keeps the order of the data and leaves out web links, so a mixed drop counts by its files.
QList<QUrl> localFiles(const QMimeData& data)
{
    QList<QUrl> files;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile())
            files << url;
    }
    return files;
}

} // namespace

ShortcutWidget::ShortcutWidget(WidgetContext context, QWidget* parent)
    : ShortcutWidget(std::move(context), ShortcutsCatalog::shared(), parent)
{ }

ShortcutWidget::ShortcutWidget(WidgetContext context, ShortcutsCatalog* catalog, QWidget* parent)
    : TappableWidget(std::move(context), parent)
    , m_catalog(catalog)
    , m_label(new ActionLabel(
          this->context(), QStringLiteral("square.2.layers.3d.fill"), SystemColors::meterPurple(), this))
    , m_highlight(new DropHighlight(this->context(), this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The signal covers the whole catalogue, so a start or end of another shortcut refreshes this
    // tile too; refresh() then looks up its own name.
    if (m_catalog)
        connect(m_catalog, &ShortcutsCatalog::runningChanged, this, &ShortcutWidget::refresh);
    contextChanged();
}

std::optional<QString> ShortcutWidget::name() const
{
    return context().setting(nameKey);
}

void ShortcutWidget::click()
{
    if (const std::optional<QString> chosen = name()) {
        if (m_catalog)
            m_catalog->run(*chosen);
        return;
    }
    // Nothing to run yet: the tile says, where it was clicked, how to pick one.
    QToolTip::showText(mapToGlobal(rect().center()), toolTip(), this);
}

void ShortcutWidget::contextChanged()
{
    m_label->setContext(context());
    m_highlight->setContext(context());
    refresh();
    resizeEvent(nullptr);
}

// Called for a new context and whenever the set of running names changes, so it sets every part
// anew instead of relying on what was shown before.
void ShortcutWidget::refresh()
{
    const std::optional<QString> chosen = name();
    if (chosen) {
        m_label->setTitle(*chosen);
        setToolTip(Text::localized("Run “%@”", {*chosen}));
    } else {
        m_label->setTitle(Text::localized("Choose Shortcut"), SystemColors::secondaryLabel());
        setToolTip(Text::localized("Right-click to pick a shortcut"));
    }
    // Asks the catalogue rather than remembering a click, so two tiles with the same shortcut
    // pulse together, whichever started it.
    m_label->setPulsing(chosen && m_catalog && m_catalog->isRunning(*chosen));
}

void ShortcutWidget::showEvent(QShowEvent* event)
{
    TappableWidget::showEvent(event);
    if (m_catalog && !m_catalog->isLoaded()) {
        // Marked before the listing starts, so a tile shown in the meantime does not list again.
        // The mark stays even if the list comes back empty; "Reload List" is then the way to
        // retry.
        m_catalog->setLoaded(true);
        m_catalog->reload();
    }
}

void ShortcutWidget::resizeEvent(QResizeEvent*)
{
    m_label->setGeometry(rect());
    m_highlight->setGeometry(rect());
    m_highlight->raise();
}

bool ShortcutWidget::takesDrop(const QMimeData& data) const
{
    return !localFiles(data).isEmpty();
}

bool ShortcutWidget::accepts(const QDropEvent& event) const
{
    // A copy or nothing: a move would let the source delete the file that nothing moved.
    return name() && m_catalog && event.mimeData() && takesDrop(*event.mimeData())
        && (event.possibleActions() & Qt::CopyAction);
}

void ShortcutWidget::dropEntered(QDragEnterEvent* event)
{
    dropMoved(event);
}

// The highlight shows the same verdict the source is given, and it is worked out again at each
// move.
void ShortcutWidget::dropMoved(QDragMoveEvent* event)
{
    const bool taken = accepts(*event);
    m_highlight->setTargeted(taken);
    answerAsCopy(*event, taken);
}

void ShortcutWidget::dropLeft()
{
    m_highlight->setTargeted(false);
}

void ShortcutWidget::dropped(QDropEvent* event)
{
    // Put out first, so a refused drop does not leave the tile lit.
    m_highlight->setTargeted(false);
    if (!answerAsCopy(*event, accepts(*event)))
        return;
    // Copied once, so all files of the drop go to the same shortcut.
    const QString chosen = *name();
    // Each file by itself, in order; one that comes while the shortcut still runs is dropped.
    for (const QUrl& file : localFiles(*event->mimeData()))
        m_catalog->run(chosen, {file});
}

} // namespace pelvane
