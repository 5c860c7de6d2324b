/*
 * Lets the user edit an item's symbols as text and saves them only after they pass the checks.
 * startSave() first tests the form of the text on the spot, then asks the shared service about
 * each symbol while the field and button are locked. The outcome either shows a problem and leaves
 * the window open, or writes the setting and accepts the dialog. Help and problems share one
 * label, whose colour follows the problem flag.
 */
#include "widgets/stocks/StocksWatchlistWindow.h"

#include "core/Texts.h"
#include "core/stocks/Stocks.h"
#include "model/DockModel.h"
#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/stocks/StocksService.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace pelvane {

StocksWatchlistWindow* StocksWatchlistWindow::show(const WidgetContext& context)
{
    return showEditor(open, context);
}

StocksWatchlistWindow::StocksWatchlistWindow(const WidgetContext& context)
    : ItemEditorWindow(context, Text::localized("Watchlist"), windowSize)
    , m_field(new QLineEdit)
    , m_message(new QLabel)
    , m_busy(new QProgressBar)
{
    m_field->setPlaceholderText(QString::fromLatin1(placeholder));
    m_field->setText(
        Stocks::parseSymbols(context.setting(QStringLiteral("symbols"))).join(QStringLiteral(", ")));
    // The message echoes what was typed: never markup.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    QFont caption = m_message->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    m_message->setFont(caption);
    // An indeterminate bar, small; it moves only while a check runs.
    m_busy->setRange(0, 0);
    m_busy->setTextVisible(false);
    m_busy->setMaximumSize(48, 10);
    m_busy->hide();
    form().addRow(Text::localized("Symbols"), m_field);
    form().addRow(QString(), m_message);
    form().addRow(QString(), m_busy);
    // Red for a problem, else the secondary colour, of the appearance at each change.
    followAppearance(m_message, [this] { tintMessage(); });
    showHelp();
    // The object may outlive its closing, so the service's check that it still exists is not
    // enough; this flag lets a late answer see that the user has left.
    connect(this, &QDialog::finished, this, [this] { m_closed = true; });
}

void StocksWatchlistWindow::showHelp()
{
    // Set before tintMessage(), which picks the colour from it.
    m_problem = false;
    m_message->setText(
        Text::localized("Comma-separated Yahoo Finance symbols. The Watchlist style shows the first three."));
    tintMessage();
}

void StocksWatchlistWindow::showProblem(const QString& problem)
{
    m_problem = true;
    m_message->setText(problem);
    tintMessage();
}

void StocksWatchlistWindow::tintMessage()
{
    // Changes a copy of the label's own palette, so its other colours stay as they are.
    QPalette palette = m_message->palette();
    palette.setColor(QPalette::WindowText, m_problem ? SystemColors::red() : SystemColors::secondaryLabel());
    m_message->setPalette(palette);
}

void StocksWatchlistWindow::setChecking(bool checking)
{
    m_checking = checking;
    // Locked so that the text on screen still matches the list being checked when the answer
    // comes.
    m_field->setEnabled(!checking);
    saveButton().setEnabled(!checking);
    m_busy->setVisible(checking);
}

void StocksWatchlistWindow::startSave()
{
    // Keeps a second check from starting while one is under way.
    if (m_checking)
        return;
    const QString text = m_field->text();
    const QStringList pieces = Stocks::symbolPieces(text);
    if (pieces.isEmpty()) {
        showProblem(Text::localized("Enter at least one symbol."));
        return;
    }
    QStringList invalid;
    // All pieces are tested before any is reported, so one message names every malformed entry.
    for (const QString& piece : pieces)
        if (!Stocks::isValidSymbol(piece))
            invalid.append(piece);
    if (!invalid.isEmpty()) {
        showProblem(Text::localized("Not a symbol: %1").arg(invalid.join(QStringLiteral(", "))));
        return;
    }
    // Kept in a member because write() may run much later, when the answers are in.
    m_list = Stocks::parseSymbols(text);
    StocksService* service = StocksService::shared();
    // With no service there is nobody to ask, so a well-formed list is saved unchecked.
    if (!service) {
        write();
        accept();
        return;
    }
    setChecking(true);
    // Clears a problem left from an earlier try while the new check runs.
    showHelp();
    // Bound to this window: once it is closed, however, the outcome is dropped and nothing written.
    service->unknownSymbols(m_list, this, [this](QStringList unknown) {
        if (m_closed)
            return;
        // Unlocked first, so the user can correct the text if a symbol turns out to be unknown.
        setChecking(false);
        if (!unknown.isEmpty()) {
            showProblem(Text::localized("Unknown symbol: %1").arg(unknown.join(QStringLiteral(", "))));
            return;
        }
        // A single unknown symbol stops the save above, so the list is written whole or not at
        // all. Writing comes before accept(), which closes the window.
        write();
        accept();
    });
}

void StocksWatchlistWindow::write()
{
    // Joined in the same form the constructor puts in the field, from the parsed list rather than
    // the raw text.
    context().model->setSetting(m_list.join(QStringLiteral(", ")), QStringLiteral("symbols"), itemID());
}

} // namespace pelvane
