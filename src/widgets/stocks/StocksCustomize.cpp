/*
 * Builds the stocks settings page and keeps its sections in step with the item's settings. Edits
 * go out through write(), and the show functions read the settings back through setting(), so a
 * change made in one section reaches the others. Search and apply both finish later: a search
 * answer counts only while its run number is current, an apply's outcome only while its number is
 * the item's newest. Text being typed is held apart from the saved list until it is applied or a
 * search result is added.
 */
#include "widgets/stocks/StocksCustomize.h"

#include "core/Texts.h"
#include "core/stocks/StockPriceDisplay.h"
#include "core/stocks/Stocks.h"
#include "model/DockModel.h"
#include "platform/Scheduler.h"
#include "widgets/host/WidgetSettingWriter.h"
#include "widgets/kit/ActivityIndicator.h"
#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/CustomizeRow.h"
#include "widgets/kit/CustomizeSection.h"
#include "widgets/kit/PopoutListButton.h"
#include "widgets/kit/PopoutPushButton.h"
#include "widgets/kit/PopoutSegments.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/SymbolView.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/TextFieldDrops.h"
#include "widgets/popout/PopoutContainer.h"
#include "widgets/stocks/StocksService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pelvane {

namespace {

const QString symbolsKey = QStringLiteral("symbols");
const QString namesKey = QStringLiteral("names");
const QString priceDisplayKey = QStringLiteral("priceDisplay");
// Joins the list both for the field and for the stored setting, so the joined text has to stay
// readable by Stocks::parseSymbols(), which savedList() uses to take it apart again.
const QString separator = QStringLiteral(", ");

constexpr qreal searchGlyphSize = 13;

// A text field without a frame of its own, on the section's box.
QLineEdit* plainField(const QString& title)
{
    auto* field = new QLineEdit;
    field->setFrame(false);
    field->setFont(PopoutStyle::body());
    TextFieldDrops::guard(field);
    field->setAccessibleName(title);
    field->setPlaceholderText(title);
    // The base colour is what a line edit fills its background with; transparent lets the box
    // behind it show through.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    field->setPalette(palette);
    return field;
}

// The layout is installed on the row by its constructor, so callers only add their widgets. Qt's
// default margins are removed, which would otherwise inset the row's content.
QHBoxLayout* rowLayout(QWidget* row, int spacing)
{
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

StocksCustomize::StocksCustomize(WidgetContext context, QWidget* parent)
    : StocksCustomize(std::move(context), StocksService::shared(), parent)
{ }

StocksCustomize::StocksCustomize(WidgetContext context, StocksService* service, QWidget* parent)
    : CustomizeView(std::move(context), parent)
    , m_service(service)
    , m_find(new CustomizeSection(Text::localized("Find a Stock")))
    , m_searchField(plainField(Text::localized("Name or ticker")))
    , m_searchSpinner(new ActivityIndicator(spinnerSide))
    , m_failure(new QLabel(Text::localized("Search failed. Check your connection.")))
    , m_tickersSection(new CustomizeSection(Text::localized("Tickers"), QString()))
    , m_tickersField(plainField(Text::localized("Symbols")))
    , m_checkSpinner(new ActivityIndicator(spinnerSide))
    , m_apply(new PopoutPushButton(Text::localized("Apply"), true))
{
    // Find a Stock: the search row, the failure line, the results.
    auto* search = new QWidget;
    QHBoxLayout* searchRow = rowLayout(search, 6);
    searchRow->addWidget(new SymbolView(QStringLiteral("magnifyingglass"), searchGlyphSize));
    searchRow->addWidget(m_searchField, 1);
    searchRow->addWidget(m_searchSpinner);
    m_find->addRow(search);
    m_failure->setTextFormat(Qt::PlainText);
    m_failure->setFont(PopoutStyle::body());
    followAppearance(m_failure, QPalette::WindowText, &SystemColors::secondaryLabel);
    m_find->addRow(m_failure);
    // textChanged also fires when the code changes the text, which add() relies on: clearing the
    // field there ends the search through setQuery().
    connect(m_searchField, &QLineEdit::textChanged, this, &StocksCustomize::setQuery);
    connect(m_searchField, &QLineEdit::returnPressed, this, [this] {
        if (!m_results.isEmpty())
            add(m_results.first());
    });

    // Tickers: the list as text, checked before it is saved.
    auto* tickers = new QWidget;
    QHBoxLayout* tickersRow = rowLayout(tickers, 8);
    m_tickersField->setPlaceholderText(QString::fromLatin1(tickersPrompt));
    tickersRow->addWidget(m_tickersField, 1);
    tickersRow->addWidget(m_checkSpinner);
    tickersRow->addWidget(m_apply);
    m_tickersSection->addRow(tickers);
    // textEdited fires for the user's edits but not for setText(), so showTickers() can fill in
    // the saved list without it counting as a pending edit.
    connect(m_tickersField, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_tickers = text;
        showTickers();
    });
    connect(m_tickersField, &QLineEdit::returnPressed, this, &StocksCustomize::apply);
    connect(m_apply, &QAbstractButton::clicked, this, &StocksCustomize::apply);

    // Price Display.
    QList<PopoutSegments<StockPriceDisplay>::Option> displays;
    for (const StockPriceDisplay display : StockPriceDisplays::allCases())
        displays.append({display, StockPriceDisplays::title(display)});
    m_priceDisplay = new PopoutSegments<StockPriceDisplay>(displays,
        {[this] { return StockPriceDisplays::fromSetting(setting(priceDisplayKey)); },
            [this](StockPriceDisplay display) {
                // Percent is what a missing value means, so choosing it removes the key.
                write(display == StockPriceDisplay::percent
                        ? std::nullopt
                        : std::optional(StockPriceDisplays::rawName(display)),
                    priceDisplayKey);
            }});
    m_priceSection = new CustomizeSection(Text::localized("Price Display"));
    m_priceSection->addRow(m_priceDisplay);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(PopoutContainer::spacing);
    layout->addWidget(m_find);
    layout->addWidget(m_tickersSection);
    // The names section is made by showNames(), in this place.
    layout->addWidget(m_priceSection);

    // Quotes can arrive long after the page was built, and they carry the names used as
    // placeholders, so the prompts are redone on each change.
    if (m_service)
        connect(m_service, &StocksService::quotesChanged, this, &StocksCustomize::showPrompts);
    // These come after the layout is filled, because showNames() looks up the price section's
    // position in it to insert its own section.
    showSearch();
    showTickers();
    showNames();
}

// With A, B saved, adding C gives A, B, C in a watchlist and C, A, B otherwise. Adding B again
// gives nothing in a watchlist, so the caller writes nothing, and B, A otherwise.
std::optional<QStringList> StocksCustomize::added(QStringList saved, const QString& symbol, bool watchlist)
{
    if (watchlist) {
        if (saved.contains(symbol))
            return std::nullopt;
        saved.append(symbol);
        return saved;
    }
    saved.removeAll(symbol);
    saved.prepend(symbol);
    return saved;
}

std::expected<QStringList, QString> StocksCustomize::pendingList(const QString& pending)
{
    const QStringList pieces = Stocks::symbolPieces(pending);
    if (pieces.isEmpty())
        return std::unexpected(Text::localized("Enter at least one symbol."));
    // The invalid pieces are all collected before returning, so one message names every one of
    // them instead of stopping at the first.
    QStringList invalid;
    for (const QString& piece : pieces)
        if (!Stocks::isValidSymbol(piece))
            invalid.append(piece);
    if (!invalid.isEmpty())
        return std::unexpected(Text::localized("Not a symbol: %1").arg(invalid.join(separator)));
    return Stocks::parseSymbols(pending);
}

std::optional<QString> StocksCustomize::trailing(const StockSearchResult& result, const QStringList& saved)
{
    if (saved.contains(result.symbol))
        return QString(QChar(checkMark));
    return result.exchange;
}

std::optional<QString> StocksCustomize::setting(const QString& key) const
{
    // The item as the model holds it now: two edits in a row must not build on a context that has
    // not caught up yet.
    const WidgetContext& c = context();
    if (c.model) {
        if (const std::optional<DockItem> live = c.model->layout().findItem(c.item.id)) {
            const auto found = live->settings.constFind(key);
            // A key missing from the live item means unset. It does not fall through to the
            // context, which could still hold a value that has since been removed. The context
            // answers only when there is no model or the model no longer has the item.
            return found == live->settings.cend() ? std::nullopt : std::optional(*found);
        }
    }
    return c.setting(key);
}

QStringList StocksCustomize::savedList() const
{
    return Stocks::parseSymbols(setting(symbolsKey));
}

bool StocksCustomize::isWatchlist() const
{
    return context().style.id == u"watchlist";
}

void StocksCustomize::write(std::optional<QString> value, const QString& key) const
{
    WidgetSettingWriter(context()).write(std::move(value), key);
}

QList<CustomizeSection*> StocksCustomize::sections() const
{
    // The names section is replaced whenever the list changes, so its pointer here is good only
    // until the next showNames() that rebuilds it.
    return {m_find, m_tickersSection, m_names, m_priceSection};
}

// Settings may have changed elsewhere, so each section is compared with them again. Pending ticker
// text is kept, since showTickers() leaves the field alone while m_tickers is set.
void StocksCustomize::contextChanged()
{
    showSearch();
    showTickers();
    showNames();
    m_priceDisplay->refresh();
}

// Find a Stock

void StocksCustomize::setQuery(const QString& query)
{
    m_query = query;
    // A new run: whatever the previous one still waits for or has asked is dropped when it comes.
    const quint64 run = ++m_searchRun;
    m_searchWait = ScheduledTask();
    // Failure and progress belong to the previous run. Its callback returns early once the number
    // has moved on, so nothing else would reset them.
    m_searchFailed = false;
    m_isSearching = false;
    const QString text = query.trimmed();
    if (text.isEmpty()) {
        m_results.clear();
        showSearch();
        return;
    }
    // The previous results stay on show until the new answer replaces them; only a blank query
    // clears them at once.
    showSearch();
    // The wait restarts with each change. Typing "A" and then "AP" 100 ms later starts runs 1 and
    // 2, and the request for "AP" goes out 300 ms after the second key. Without a model there is
    // no scheduler and no search is made.
    if (context().model)
        m_searchWait
            = context().model->scheduler().after(searchDelay, [this, run, text] { search(run, text); });
}

void StocksCustomize::search(quint64 run, const QString& text)
{
    if (run != m_searchRun || !m_service)
        return;
    m_isSearching = true;
    showSearch();
    m_service->search(text, this, [this, run](StocksService::SearchResults answer) {
        // The query may have changed while the service was answering. An answer to run 1 arriving
        // during run 2 is dropped whole, leaving the spinner to run 2.
        if (run != m_searchRun)
            return;
        m_isSearching = false;
        if (answer) {
            m_results = std::move(*answer);
        } else {
            // Old rows would look like matches for the failed query. An answer that is merely
            // empty takes the branch above and shows no failure line.
            m_results.clear();
            m_searchFailed = true;
        }
        showSearch();
    });
}

void StocksCustomize::showSearch()
{
    m_searchSpinner->setVisible(m_isSearching);
    m_failure->setVisible(m_searchFailed);

    const QStringList saved = savedList();
    QStringList shown;
    // first() must not be asked for more than the list holds, hence the minimum: nine results give
    // six rows, four give four.
    const QList<StockSearchResult> rows
        = m_results.first(std::min<qsizetype>(maximumResults, m_results.size()));
    // Each entry spells out all that its row displays, including the trailing text. Saving a
    // symbol therefore changes its entry from the exchange to the check mark, and the rows are
    // rebuilt though the results are the same.
    for (const StockSearchResult& result : rows)
        shown << result.symbol + u'\n' + result.name + u'\n' + trailing(result, saved).value_or(QString());
    if (shown == m_shownResults && m_resultRows.size() == rows.size())
        return;
    m_shownResults = shown;
    // A row may be the one whose click got here: it goes once its click is over.
    for (PopoutListButton* row : std::as_const(m_resultRows)) {
        row->hide();
        row->deleteLater();
    }
    m_resultRows.clear();
    for (const StockSearchResult& result : rows) {
        auto* row = new PopoutListButton(
            result.symbol, result.name, trailing(result, saved), [this, result] { add(result); });
        m_find->addRow(row);
        m_resultRows.append(row);
    }
}

void StocksCustomize::add(const StockSearchResult& result)
{
    const std::optional<QStringList> list = added(savedList(), result.symbol, isWatchlist());
    if (!list)
        return;
    // The result is not read after this point. Return passes a reference into m_results, and both
    // clearing the field and the code below empty that list.
    write(list->join(separator), symbolsKey);
    // Dropping the pending text makes showTickers() display the list with the new symbol instead
    // of an edit based on the older one.
    m_tickers.reset();
    m_searchField->clear();
    // Clearing a field that is already empty emits no signal, so a query still held is reset by
    // hand.
    if (!m_query.isEmpty())
        setQuery(QString());
    m_results.clear();
    showSearch();
    showTickers();
    showNames();
}

// Tickers

QString StocksCustomize::tickersFooter() const
{
    return m_tickersSection->footerLabel()->text();
}

void StocksCustomize::showTickers()
{
    // No pending text means the field mirrors the saved list. An emptied field is still a pending
    // edit, so Apply stays enabled and pendingList() reports the missing symbol.
    if (!m_tickers) {
        const QString saved = savedList().join(separator);
        // Only a different text is set, so the caret stays where it is otherwise.
        if (m_tickersField->text() != saved)
            m_tickersField->setText(saved);
    }
    m_checkSpinner->setVisible(m_isChecking);
    m_apply->setEnabled(m_tickers && !m_isChecking);
    // A problem takes the place of the hint and stays until a later apply gets past pendingList().
    m_tickersSection->footerLabel()->setText(m_problem.value_or(isWatchlist()
            ? Text::localized("Comma-separated. The widget shows the first three.")
            : Text::localized("Comma-separated. The widget shows the first one.")));
}

void StocksCustomize::apply()
{
    if (!m_tickers)
        return;
    const std::expected<QStringList, QString> list = pendingList(*m_tickers);
    // The text stays pending so it can be corrected. No number is taken either, so a check already
    // under way keeps its right to write.
    if (!list) {
        m_problem = list.error();
        showTickers();
        return;
    }
    m_isChecking = true;
    m_problem.reset();
    showTickers();

    const QUuid item = context().item.id;
    // A missing entry starts at 0, so an item's first apply is number 1. The count is shared by
    // all pages, so reopening the page and applying again outdates a check begun on the old one.
    const quint64 number = ++s_applies[item];
    // Everything finish needs is captured by value, and the page through a guarded pointer,
    // because the answer may come after the page is deleted.
    const QPointer<StocksCustomize> page = this;
    const WidgetSettingWriter writer(context());
    const QStringList symbols = *list;
    const auto finish = [page, item, number, writer, symbols](const QStringList& unknown) {
        // A newer apply of the item is under way or done: its outcome alone counts.
        if (s_applies.value(item) != number)
            return;
        // Writing comes before the page test, so a confirmed list is saved even with no page left
        // to show it.
        if (unknown.isEmpty())
            writer.write(symbols.join(separator), symbolsKey);
        if (!page)
            return;
        page->m_isChecking = false;
        // On success the field returns to the saved list; with unknown symbols the text stays for
        // correction and Apply is enabled again.
        if (unknown.isEmpty())
            page->m_tickers.reset();
        else
            page->m_problem = Text::localized("Unknown symbol: %1").arg(unknown.join(separator));
        page->showTickers();
        page->showNames();
    };
    // The check belongs to the model, not to the page: it still writes once the page has gone.
    if (m_service && writer.model())
        m_service->unknownSymbols(symbols, writer.model(), finish);
    else
        finish({});
}

// Display Names

QLineEdit* StocksCustomize::nameField(const QString& symbol) const
{
    const CustomizeRow* row = m_nameRows.value(symbol);
    // The cast holds because showNames() is the one place that fills m_nameRows, and it gives each
    // row a line edit as its control.
    return row ? static_cast<QLineEdit*>(row->control()) : nullptr;
}

void StocksCustomize::showNames()
{
    const QStringList saved = savedList();
    if (!m_names || saved != m_nameSymbols) {
        // A section's rows stay in the order they came, so a new order is a new section; the rows of
        // symbols still listed move over with what they hold.
        auto* names = new CustomizeSection(
            Text::localized("Display Names"), Text::localized("Optional, shown instead of the ticker."));
        QHash<QString, CustomizeRow*> rows;
        for (const QString& symbol : saved) {
            // Taking a row out leaves in m_nameRows just those no longer listed, which are deleted
            // after the loop. Going from A, B to B, C moves B's row, makes one for C and deletes
            // A's.
            CustomizeRow* row = m_nameRows.take(symbol);
            if (row) {
                // Detached from the old section, since deleting that section below would delete
                // its child widgets too.
                row->setParent(nullptr);
            } else {
                QLineEdit* field = plainField(Text::localized("Name"));
                field->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
                field->setFixedWidth(nameFieldWidth);
                connect(field, &QLineEdit::textEdited, this,
                    [this, symbol](const QString& text) { writeName(symbol, text); });
                row = new CustomizeRow(symbol, field);
            }
            names->addRow(row);
            rows.insert(symbol, row);
        }
        qDeleteAll(m_nameRows);
        m_nameRows = rows;
        // Set together with the rows: showPrompts() uses the field of each symbol listed here
        // without testing for null.
        m_nameSymbols = saved;
        auto* box = static_cast<QVBoxLayout*>(layout());
        if (m_names) {
            // The layout hands back the item that held the old section: ours to delete.
            delete box->replaceWidget(m_names, names);
            delete m_names;
        } else {
            box->insertWidget(box->indexOf(m_priceSection), names);
        }
        m_names = names;
    }

    const QMap<QString, QString> stored = Stocks::parseNames(setting(namesKey));
    for (const QString& symbol : std::as_const(m_nameSymbols)) {
        QLineEdit* field = nameField(symbol);
        // A field whose text stores as what is stored keeps it: "Alpha " being typed stays "Alpha ",
        // though "Alpha" went into the setting.
        const QString typed
            = Stocks::parseNames(Stocks::serializeNames({{symbol, field->text()}})).value(symbol);
        // setText() does not emit textEdited, so filling a field from the setting does not write
        // it back.
        if (typed != stored.value(symbol))
            field->setText(stored.value(symbol));
    }
    showPrompts();
}

void StocksCustomize::writeName(const QString& symbol, const QString& text)
{
    // The names of all symbols share one setting, so the stored map is read afresh, one entry is
    // changed and the whole is written back.
    QMap<QString, QString> names = Stocks::parseNames(setting(namesKey));
    // No cleaning here: the stored form has its own rules.
    if (text.isEmpty())
        names.remove(symbol);
    else
        names.insert(symbol, text);
    write(Stocks::serializeNames(names), namesKey);
}

void StocksCustomize::showPrompts()
{
    for (const QString& symbol : std::as_const(m_nameSymbols)) {
        std::optional<QString> name;
        if (m_service) {
            const auto quote = m_service->quotes().constFind(symbol);
            if (quote != m_service->quotes().cend())
                name = quote->name;
        }
        // The placeholder shows what stands in for an empty name: the quoted name, or the ticker
        // while there is no quote or its name is empty.
        nameField(symbol)->setPlaceholderText(name && !name->isEmpty() ? *name : symbol);
    }
}

} // namespace pelvane
