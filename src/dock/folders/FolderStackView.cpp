/*
 * Browses folders one page at a time, with m_path as the stack of subfolders entered and the root
 * shown when it is empty. Steps in or out change m_path and then call showPage(), which blanks the
 * body and lists the folder on a worker thread. The result returns to listingArrived() on the
 * view's own thread, where a generation number decides whether it still belongs to the page shown.
 * The body is then the loading blank, the "No Items" label or the grid, and sizeChanged() follows
 * each switch so the surrounding window can be placed again.
 */
#include "dock/folders/FolderStackView.h"

#include "core/LinuxTexts.h"
#include "core/Texts.h"
#include "dock/folders/EscapeMonitor.h"
#include "dock/folders/FolderListing.h"
#include "dock/folders/FolderStackGrid.h"
#include "platform/Workspace.h"
#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/Spring.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/popout/PopoutButton.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace pelvane {

namespace {

// Pages change inside this spring.
constexpr Spring pageSpring {0.5, 0.85};

class Divider final : public QWidget {
public:
    explicit Divider(QWidget* parent)
        : QWidget(parent)
    {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), SystemColors::separator());
    }
};

} // namespace

// Percent escapes are decoded; a URL that is not a file URL gives an empty string.
QString FolderStackView::folderPath(const QString& fileURL)
{
    return QUrl(fileURL).toLocalFile();
}

QString FolderStackView::displayName(const QString& folder)
{
    // A stored folder URL usually ends in a slash, which leaves an empty file name: clean it first.
    const QString clean = QDir::cleanPath(folder);
    // "/home/me/Files/" is cleaned to "/home/me/Files" and gives "Files"; "/" stays "/" and has no
    // file name, so the cleaned path itself is returned.
    const QString name = QFileInfo(clean).fileName();
    return name.isEmpty() ? clean : name;
}

// showPage() comes last because it uses the widgets and the layout built before it. The first
// listing is delivered through the event loop, so a caller can still connect to loaded() after
// construction; the sizeChanged() sent from here reaches nobody.
FolderStackView::FolderStackView(
    QString root, FolderSort sort, Services services, std::function<void()> dismiss, QWidget* parent)
    : QWidget(parent)
    , m_root(std::move(root))
    , m_sort(sort)
    , m_services(services)
    , m_dismiss(std::move(dismiss))
    , m_escape(new EscapeMonitor(services.escapeKeys, this))
    , m_title(new QLabel(this))
    , m_back(new PopoutButton(
          QString(), QStringLiteral("chevron.left"), false, [this] { back(); }, this))
    , m_openCurrent(new PopoutButton(
          Text::localized(linuxTexts::openInFileManager), std::nullopt, false, [this] { openCurrent(); },
          this))
    , m_divider(new Divider(this))
    , m_loadingBody(new QWidget(this))
    , m_empty(new QLabel(Text::localized("No Items"), this))
    , m_grid(new FolderStackGrid(this))
{
    setAttribute(Qt::WA_TranslucentBackground);

    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(SystemFont::ofSize(titleFontSize, QFont::DemiBold, this));
    m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    followAppearance(m_title, QPalette::WindowText, &SystemColors::label);

    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setFont(SystemFont::ofSize(emptyFontSize, QFont::Normal, this));
    m_empty->setFixedSize(emptySize);
    followAppearance(m_empty, QPalette::WindowText, &SystemColors::secondaryLabel);
    m_loadingBody->setFixedSize(emptySize);

    auto* header = new QHBoxLayout;
    header->setSpacing(headerSpacing);
    header->setContentsMargins(
        headerHorizontalPadding, headerVerticalPadding, headerHorizontalPadding, headerVerticalPadding);
    header->addWidget(m_back, 0, Qt::AlignVCenter);
    header->addWidget(m_title, 0, Qt::AlignVCenter);
    header->addStretch(1);
    header->addWidget(m_openCurrent, 0, Qt::AlignVCenter);

    auto* page = new QVBoxLayout(this);
    page->setSpacing(0);
    page->setContentsMargins(0, 0, 0, 0);
    // The layout fixes the page to its size hint, so hiding one body and showing another resizes
    // the page itself.
    page->setSizeConstraint(QLayout::SetFixedSize);
    page->addLayout(header);
    page->addWidget(m_divider);
    page->addWidget(m_loadingBody, 0, Qt::AlignHCenter);
    page->addWidget(m_empty, 0, Qt::AlignHCenter);
    page->addWidget(m_grid, 0, Qt::AlignHCenter);

    m_grid->setOnOpen([this](const QString& entry) { open(entry); });
    showPage();
}

FolderStackView::~FolderStackView() = default;

QString FolderStackView::current() const
{
    return m_path.isEmpty() ? m_root : m_path.last();
}

QStringList FolderStackView::entries() const
{
    return m_grid->entries();
}

void FolderStackView::open(const QString& entry)
{
    // Only the workspace ever opens an entry: files and applications go to the desktop's handler.
    if (QFileInfo(entry).isDir()) {
        // isDir() follows symbolic links, so a link to a folder steps in too. The path keeps the
        // link's own location, and back() returns to the folder that held it.
        m_path << entry;
        showPage();
        return;
    }
    if (m_services.workspace)
        m_services.workspace->openURL(QUrl::fromLocalFile(entry).toString());
    // Runs without a workspace as well: the stack closes even if nothing could be opened.
    if (m_dismiss)
        m_dismiss();
}

void FolderStackView::back()
{
    if (m_path.isEmpty())
        return;
    // The outer folder is listed anew rather than restored, so changes made on disk meanwhile show
    // up.
    m_path.removeLast();
    showPage();
}

void FolderStackView::openCurrent()
{
    if (m_services.workspace)
        m_services.workspace->openURL(QUrl::fromLocalFile(current()).toString());
    if (m_dismiss)
        m_dismiss();
}

void FolderStackView::showPage()
{
    const QString folder = current();
    m_back->setVisible(!m_path.isEmpty());
    m_title->setText(displayName(folder));
    m_loading = true;
    // The blank body keeps the size of what it replaces, so the window does not jump while the next
    // page is listed.
    if (m_grid->isVisibleTo(this))
        m_loadingBody->setFixedSize(m_grid->size());
    else if (m_empty->isVisibleTo(this))
        m_loadingBody->setFixedSize(m_empty->size());
    // Emptied only after its size was read above. On a step taken while a listing is still
    // running, grid and label are both hidden, and the blank body keeps the size it already had.
    m_grid->setEntries({});
    m_grid->hide();
    m_empty->hide();
    m_loadingBody->show();

    // Each page gets its own number. If a subfolder is opened as 2 and left at once, the outer
    // page becomes 3, and the subfolder's late result, still carrying 2, is dropped.
    const quint64 generation = ++m_generation;
    // As a child of the view the watcher dies with it, so a listing that ends later calls nothing
    // here. The connection is made before setFuture(), so that a quick finish is not missed.
    auto* watcher = new QFutureWatcher<QStringList>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        listingArrived(generation, watcher->result());
    });
    // The worker gets copies of the folder and the sort order and no pointer to the view, which
    // may change or be deleted while the listing runs.
    const FolderSort sort = m_sort;
    watcher->setFuture(QtConcurrent::run([folder, sort] { return FolderListing::contents(folder, sort); }));
    // The size has to be settled before the signal, as its receivers may read it.
    adjustSize();
    emit sizeChanged();
}

void FolderStackView::listingArrived(quint64 generation, const QStringList& entries)
{
    // The listing of a page that has been left since.
    if (generation != m_generation)
        return;
    m_loading = false;
    m_loadingBody->hide();
    m_grid->setEntries(entries);
    m_grid->setVisible(!entries.isEmpty());
    m_empty->setVisible(entries.isEmpty());
    adjustSize();
    fadeIn();
    emit sizeChanged();
    emit loaded();
}

void FolderStackView::fadeIn()
{
    QWidget* body = m_grid->isVisible() ? static_cast<QWidget*>(m_grid) : m_empty;
    // Setting an effect on a widget deletes the one it had, so a new fade replaces a running one.
    // The value connection has the effect as context and ends with it.
    auto* effect = new QGraphicsOpacityEffect(body);
    effect->setOpacity(0);
    body->setGraphicsEffect(effect);
    auto* animation = new SpringAnimation(pageSpring, effect);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    // Opacity is held to 0 to 1 in case the spring runs past its end: 1.03 is applied as 1.
    connect(animation, &QVariantAnimation::valueChanged, effect,
        [effect](const QVariant& value) { effect->setOpacity(std::clamp(value.toReal(), 0.0, 1.0)); });
    const QPointer<QWidget> target(body);
    connect(animation, &QAbstractAnimation::finished, body, [target] {
        // Drawn without the effect from here on.
        if (target)
            target->setGraphicsEffect(nullptr);
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void FolderStackView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    const QPointer<FolderStackView> weakSelf(this);
    // Escape is watched only from show to hide, so a hidden page does not react to the key. The
    // guarded pointer turns the callback into a no-op once the view is gone.
    m_escape->start([weakSelf] {
        if (weakSelf && weakSelf->m_dismiss)
            weakSelf->m_dismiss();
    });
}

void FolderStackView::hideEvent(QHideEvent* event)
{
    m_escape->stop();
    QWidget::hideEvent(event);
}

void FolderStackView::paintEvent(QPaintEvent*)
{
    // Drawn by the window that holds the page.
}

} // namespace pelvane
