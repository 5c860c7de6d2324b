/*
 * Shows the home-folder scan as one of three stacked pages: a prompt, the running progress, or the
 * finished list of folders. The constructor builds the pages once; from then on follow() runs at
 * each scanChanged, reads the state from the service and turns to the matching page. Only the
 * content of the finished page is built anew, by showResult(), with a FolderRow for each measured
 * folder. Input goes the other way: a request to scan or to reveal a folder leaves through the
 * Actions callbacks, while Cancel calls the service directly and comes back as a change of state.
 */
#include "widgets/storage/StorageResultsView.h"

#include "core/LinuxTexts.h"
#include "core/Texts.h"
#include "core/system/ByteCountFormat.h"
#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/FocusRing.h"
#include "widgets/kit/KeyboardGroup.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/storage/ProgressCapsule.h"
#include "widgets/storage/StorageService.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace pelvane {

namespace {

constexpr int spacing = 12;
constexpr int resultSpacing = 10;
constexpr int rowSpacing = 4;
constexpr int idleMinimumHeight = 120;
constexpr double barOpacity = 0.8;
// The corners of the focus ring around a folder's row.
constexpr qreal focusRadius = 4;

QLabel* secondaryLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Folder names pass through here, and QLabel's default format would render a name that looks
    // like markup as rich text.
    label->setTextFormat(Qt::PlainText);
    followAppearance(label, QPalette::WindowText, &SystemColors::secondaryLabel);
    return label;
}

// One folder of the result: its name and size over a bar; a click shows it in the file manager. A
// screen reader reads it by what it shows (the name and the size) and offers showing it as its press;
// with the keyboard it takes Tab, the arrows go from row to row, and Space and Return show it.
class FolderRow final : public QAbstractButton {
public:
    // `fraction` is the folder's share of the largest one, from 0 to 1, and sets the bar. The
    // labels let mouse events through, so that a press on the text reaches the row, which is the
    // button.
    FolderRow(const QString& name, const QString& size, double fraction, QWidget* parent)
        : QAbstractButton(parent)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(rowSpacing);
        auto* line = new QHBoxLayout;
        auto* title = new ElidedLabel(name, this);
        title->setElideMode(Qt::ElideMiddle);
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* bytes = secondaryLabel(size, this);
        bytes->setFont(SystemFont::monospacedDigits(bytes->font()));
        bytes->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(title, 1);
        line->addWidget(bytes);
        layout->addLayout(line);
        QColor color = SystemColors::brand();
        color.setAlphaF(barOpacity);
        auto* bar = new ProgressCapsule(fraction, color, this);
        bar->setFixedHeight(StorageResultsView::barHeight);
        layout->addWidget(bar);
        const QString action = Text::localized(linuxTexts::showInFileManager);
        setToolTip(action);
        setAccessibleName(name + QStringLiteral(", ") + size);
        setAccessibleDescription(action);
        setCursor(Qt::PointingHandCursor);
        FocusRing::watch(this, focusRadius);
        FocusRing::pressOnReturn(this);
    }

protected:
    // QAbstractButton leaves painting pure virtual, so this must exist; the child widgets draw all
    // there is to see.
    void paintEvent(QPaintEvent*) override { }

    void keyPressEvent(QKeyEvent* event) override
    {
        // The parent also holds labels and the button to scan again, so the rows are picked out by
        // type. FolderRow has no Q_OBJECT, which qobject_cast would need. The children stand in
        // the order they were made, which is the order showResult() lays them out.
        QList<FolderRow*> rows;
        for (QObject* sibling : parentWidget()->children()) {
            if (auto* row = dynamic_cast<FolderRow*>(sibling))
                rows << row;
        }
        // The arrows go along the rows and stop at the first and the last; each row stays a Tab stop.
        const qsizetype index = rows.indexOf(this);
        const auto step
            = KeyboardGroup::step(event->key(), event->modifiers(), layoutDirection(), index, rows.size(), 1);
        // A key that makes no step goes to the base class, which handles Space. A step that ends
        // on this same row is swallowed without moving the focus.
        if (!step) {
            QAbstractButton::keyPressEvent(event);
            return;
        }
        if (step->index != index)
            rows.at(step->index)->setFocus(step->reason);
    }
};

} // namespace

// The service is kept by reference and must outlive the view. Both actions must be set, since a
// click calls them unchecked and an empty std::function throws.
StorageResultsView::StorageResultsView(StorageService& service, Actions actions, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_actions(std::move(actions))
{
    setFixedWidth(width);
    // A stacked layout lays its pages over its whole rectangle, margins or not: the margins go around it.
    auto* framed = new QVBoxLayout(this);
    framed->setContentsMargins(padding, padding, padding, padding);
    m_pages = new QStackedLayout;
    framed->addLayout(m_pages);

    m_idle = new QWidget(this);
    {
        auto* layout = new QVBoxLayout(m_idle);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(spacing);
        QLabel* none = secondaryLabel(Text::localized("No scan yet."), m_idle);
        none->setAlignment(Qt::AlignCenter);
        none->setMinimumHeight(idleMinimumHeight);
        layout->addWidget(none);
        auto* scan = new QPushButton(Text::localized("Scan Home Folder…"), m_idle);
        connect(scan, &QPushButton::clicked, this, [this] { m_actions.confirmScan(); });
        layout->addWidget(scan, 0, Qt::AlignLeading);
        layout->addStretch();
    }
    m_pages->addWidget(m_idle);

    m_scanning = new QWidget(this);
    {
        auto* layout = new QVBoxLayout(m_scanning);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(spacing);
        auto* labels = new QHBoxLayout;
        // Both labels start empty: follow() fills them before it turns to this page.
        m_current = new ElidedLabel({}, m_scanning);
        m_current->setElideMode(Qt::ElideMiddle);
        m_count = secondaryLabel({}, m_scanning);
        m_count->setFont(SystemFont::monospacedDigits(m_count->font()));
        labels->addWidget(m_current, 1);
        labels->addWidget(m_count);
        layout->addLayout(labels);
        m_progress = new QProgressBar(m_scanning);
        m_progress->setTextVisible(false);
        QPalette palette = m_progress->palette();
        palette.setColor(QPalette::Highlight, SystemColors::brand());
        m_progress->setPalette(palette);
        layout->addWidget(m_progress);
        auto* cancel = new QPushButton(Text::localized("Cancel"), m_scanning);
        connect(cancel, &QPushButton::clicked, this, [this] { m_service.cancelScan(); });
        layout->addWidget(cancel, 0, Qt::AlignLeading);
        layout->addStretch();
    }
    m_pages->addWidget(m_scanning);

    m_finished = new QWidget(this);
    auto* finished = new QVBoxLayout(m_finished);
    finished->setContentsMargins(0, 0, 0, 0);
    // This page and its layout stay for the life of the view; showResult() replaces only the one
    // widget inside.
    m_pages->addWidget(m_finished);

    connect(&service, &StorageService::scanChanged, this, &StorageResultsView::follow);
    // A scan may be running or finished before the view exists, and no signal will repeat that, so
    // the first state is fetched here. It has to come last, as it touches widgets of all the
    // pages.
    follow();
}

void StorageResultsView::follow()
{
    const ScanState& scan = m_service.scan();
    if (const ScanState::Scanning* progress = scan.progress()) {
        m_current->setText(Text::localized("Scanning %@…", {progress->current}));
        m_count->setText(Text::localized(
            "%lld of %lld folders", {QString::number(progress->done), QString::number(progress->total)}));
        // A total of 0 would give the range 0 to 0, which QProgressBar shows as a busy indicator,
        // so the maximum is at least 1. The value is held within the range because setValue()
        // ignores one outside it and would leave the old one standing: with 3 done of 0, the range
        // is 0 to 1 and the value 1.
        m_progress->setRange(0, std::max(progress->total, 1));
        m_progress->setValue(std::min(progress->done, m_progress->maximum()));
        m_pages->setCurrentWidget(m_scanning);
    } else if (const ScanResult* result = scan.result()) {
        showResult(*result);
        m_pages->setCurrentWidget(m_finished);
    } else {
        m_pages->setCurrentWidget(m_idle);
    }
}

void StorageResultsView::showResult(const ScanResult& result)
{
    if (m_result) {
        // deleteLater() acts only once control is back in the event loop. Hiding takes the old
        // content out of the layout at once, so it never shares the page with the new.
        m_result->hide();
        m_result->deleteLater();
    }
    m_result = new QWidget(m_finished);
    auto* rows = new QVBoxLayout(m_result);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(resultSpacing);
    m_finished->layout()->addWidget(m_result);
    // Bars are measured against the largest folder, not the sum: sizes of 800 and 200 give
    // fractions of 1 and 0.25. A folder without a size counts as 0.
    qint64 largest = 0;
    for (const FolderSize& folder : result.folders)
        largest = std::max(largest, folder.bytes.value_or(0));
    for (const FolderSize& folder : result.folders) {
        const qint64 bytes = folder.bytes.value_or(0);
        // A negative count would turn into a huge number as quint64, so it is raised to 0 first.
        // The divisor is at least 1, so that a list of nothing but empty folders gives 0 rather
        // than a division by zero.
        auto* row = new FolderRow(folder.name, ByteCountFormat::file(quint64(std::max<qint64>(bytes, 0))),
            double(bytes) / double(std::max<qint64>(largest, 1)), m_result);
        // The URL is copied into the handler: `folder` belongs to the service's state, which the
        // next scan replaces, while the row can be clicked long after this call.
        connect(row, &QAbstractButton::clicked, this, [this, url = folder.url] { m_actions.reveal(url); });
        rows->addWidget(row);
    }
    // Skipped entries come after all the measured ones, as a bare name with no size, bar or click.
    for (const FolderSize& skipped : result.skipped)
        rows->addWidget(secondaryLabel(skipped.name, m_result));
    auto* footer = new QHBoxLayout;
    QLabel* date
        = secondaryLabel(Text::localized("Scanned %@",
                             {QLocale().toString(result.date.toLocalTime().time(), QLocale::ShortFormat)}),
            m_result);
    footer->addWidget(date);
    footer->addStretch();
    auto* again = new QPushButton(Text::localized("Scan Again…"), m_result);
    connect(again, &QPushButton::clicked, this, [this] { m_actions.confirmScan(); });
    footer->addWidget(again);
    rows->addLayout(footer);
    rows->addStretch();
}

} // namespace pelvane
