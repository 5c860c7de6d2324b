// The settings window, the gallery, the welcome window and the item editors used with the keyboard
// alone and read by a screen reader: Tab reaches every control once in reading order, and what
// Qt's accessibility tells about each control (name, role, state, actions) is true.

#include "app/AboutWindow.h"
#include "app/EdgePicker.h"
#include "app/GeneralSettings.h"
#include "app/ProfileRow.h"
#include "app/SettingsTabFixture.h"
#include "app/SettingsWindow.h"
#include "app/WelcomeWindow.h"
#include "app/help/QuestionRow.h"
#include "app/welcome/WelcomeView.h"
#include "core/widgets/WidgetGallery.h"
#include "dock/profiles/ProfileColorPicker.h"
#include "platform/ForegroundDialogs.h"
#include "support/FakeUserDefaults.h"
#include "support/FakeVolumeSource.h"
#include "widgets/gallery/GalleryCard.h"
#include "widgets/kit/AccessibleComboList.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/FocusRing.h"
#include "widgets/kit/PopoutSwitch.h"
#include "widgets/kit/WidgetContext.h"
#include "widgets/stocks/StocksWatchlistWindow.h"
#include "widgets/storage/StorageResultsWindow.h"
#include "widgets/storage/StorageService.h"
#include "widgets/time/AlarmEditorWindow.h"
#include "widgets/time/CountdownEditorWindow.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

QString describe(const QWidget* widget)
{
    return QString::fromLatin1(widget->metaObject()->className()) + QStringLiteral(" \"")
        + widget->accessibleName() + QLatin1Char('"');
}

template <typename T> T* ancestor(QWidget* widget)
{
    for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (auto* found = qobject_cast<T*>(up))
            return found;
    }
    return nullptr;
}

bool isControl(QWidget* widget)
{
    if (qobject_cast<QScrollBar*>(widget))
        return false;
    return qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget)
        || qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSlider*>(widget)
        || qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QTabBar*>(widget);
}

// The controls a user can reach in `root`: shown and enabled, not a part of another control, not in
// a gallery card's preview (only its "+" is a control) and, of the edge group, the chosen edge.
QList<QWidget*> reachableControls(QWidget* root)
{
    QList<QWidget*> controls;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(root->window()) || !widget->isEnabled() || !isControl(widget))
            continue;
        if (ancestor<QAbstractSpinBox>(widget) || ancestor<QComboBox>(widget) || ancestor<QLineEdit>(widget))
            continue;
        if (auto* card = ancestor<GalleryCard>(widget); card && widget != card->addButton())
            continue;
        // Of a radio group, Tab stops at the chosen button only.
        if (auto* edge = qobject_cast<EdgeButton*>(widget); edge && !edge->isChecked())
            continue;
        if (auto* radio = qobject_cast<QRadioButton*>(widget);
            radio && radio->autoExclusive() && !radio->isChecked())
            continue;
        controls << widget;
    }
    return controls;
}

// Where Tab goes from `start` on, until it comes back (or gives up after far more stops than any
// view has); a time or date field, whose sections Tab goes through, counts once.
QList<QWidget*> tabChain(QWidget* start)
{
    start->setFocus(Qt::TabFocusReason);
    QList<QWidget*> chain {QApplication::focusWidget()};
    for (int i = 0; i < 400; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == chain.first())
            break;
        if (now != chain.last())
            chain << now;
    }
    return chain;
}

// The chain as read from the window's top left: it may have been started anywhere in it.
QList<QWidget*> fromTopLeft(QList<QWidget*> chain)
{
    const auto first = std::min_element(chain.begin(), chain.end(), [](QWidget* a, QWidget* b) {
        const QPoint pa = a->mapToGlobal(QPoint());
        const QPoint pb = b->mapToGlobal(QPoint());
        return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
    });
    std::rotate(chain.begin(), first, chain.end());
    return chain;
}

// `b` comes after `a` when read line by line: below it, further along the same line, or in a column
// to its right.
bool readsAfter(const QWidget* a, const QWidget* b)
{
    const QRect ra(a->mapToGlobal(QPoint()), a->size());
    const QRect rb(b->mapToGlobal(QPoint()), b->size());
    constexpr int slack = 2;
    const bool below = rb.top() >= ra.bottom() - slack;
    const bool sameLine = rb.top() < ra.bottom() && ra.top() < rb.bottom();
    return below || (sameLine && rb.left() >= ra.left()) || rb.left() >= ra.right() - slack;
}

QAccessible::Role expectedRole(QWidget* widget)
{
    if (qobject_cast<PopoutSwitch*>(widget))
        return QAccessible::CheckBox;
    if (qobject_cast<EdgeButton*>(widget))
        return QAccessible::RadioButton;
    if (qobject_cast<QLineEdit*>(widget))
        return QAccessible::EditableText;
    if (qobject_cast<QComboBox*>(widget))
        return QAccessible::ComboBox;
    if (qobject_cast<QAbstractSlider*>(widget))
        return QAccessible::Slider;
    if (qobject_cast<QTabBar*>(widget))
        return QAccessible::PageTabList;
    if (qobject_cast<QAbstractSpinBox*>(widget))
        return QAccessible::SpinBox;
    return QAccessible::NoRole; // any kind of button
}

bool isButtonRole(QAccessible::Role role)
{
    return role == QAccessible::Button || role == QAccessible::CheckBox || role == QAccessible::RadioButton
        || role == QAccessible::ButtonMenu || role == QAccessible::ButtonDropDown;
}

class KeyboardAccessTest : public SettingsTabTest {
protected:
    std::unique_ptr<DockModel> model = modelWith({});

    ~KeyboardAccessTest() override
    {
        QApplication::setActiveWindow(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void activate(QWidget* window)
    {
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Walks Tab through `root` from `start` and checks every stop: each reachable control once, in
    // reading order, with a name and the role of its kind; a switch with its state.
    void checkView(QWidget* root, QWidget* start)
    {
        const QList<QWidget*> chain = fromTopLeft(tabChain(start));
        const QList<QWidget*> controls = reachableControls(root);
        ASSERT_FALSE(controls.isEmpty());
        // Nothing that is no control (a page, a scroll area) stops Tab unseen and unnamed.
        for (QWidget* stop : chain)
            EXPECT_TRUE(isControl(stop)) << describe(stop).toStdString() << " takes the focus";
        for (QWidget* control : controls)
            EXPECT_EQ(chain.count(control), 1) << describe(control).toStdString() << " is not reached once";
        for (qsizetype i = 1; i < chain.size(); ++i) {
            if (root->isAncestorOf(chain[i - 1]) && root->isAncestorOf(chain[i])) {
                EXPECT_TRUE(readsAfter(chain[i - 1], chain[i]))
                    << describe(chain[i]).toStdString() << " comes after "
                    << describe(chain[i - 1]).toStdString();
            }
        }
        for (QWidget* control : controls) {
            SCOPED_TRACE(describe(control).toStdString());
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(face, nullptr);
            EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty());
            const QAccessible::Role role = expectedRole(control);
            if (role == QAccessible::NoRole)
                EXPECT_TRUE(isButtonRole(face->role())) << face->role();
            else
                EXPECT_EQ(face->role(), role);
            EXPECT_TRUE(face->state().focusable);
            if (auto* toggle = qobject_cast<PopoutSwitch*>(control)) {
                EXPECT_TRUE(face->state().checkable);
                EXPECT_EQ(bool(face->state().checked), toggle->isChecked());
            }
            // A control the program draws itself shows where the focus is.
            if (!control->inherits("QPushButton") && !control->inherits("QLineEdit")
                && !control->inherits("QComboBox") && !control->inherits("QAbstractSlider")
                && !control->inherits("QTabBar") && !control->inherits("QToolButton")
                && !control->inherits("QAbstractSpinBox") && !control->inherits("QRadioButton")) {
                control->setFocus(Qt::TabFocusReason);
                const FocusRing* ring = FocusRing::of(control);
                EXPECT_TRUE(ring && ring->isVisible()) << "no focus mark";
            }
        }
    }
};

TEST_F(KeyboardAccessTest, EverySettingsTabIsWalkedByTabInReadingOrderAndReadOut)
{
    SettingsWindow window(*model, foreground, fakes.services());
    activate(&window);
    for (const char* tab : {"General", "Appearance", "Docks", "Widgets", "Backup", "Help"}) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(window.selectTab(QString::fromLatin1(tab)));
        QCoreApplication::sendPostedEvents();
        checkView(static_cast<QStackedWidget*>(window.contentArea())->currentWidget(), window.tabBar());
    }
    window.close();
}

// A Dock added while the tab shows gets its row in the Tab order where it is shown.
TEST_F(KeyboardAccessTest, ARowAddedLaterTakesItsPlaceInTheTabOrder)
{
    SettingsWindow window(*model, foreground, fakes.services());
    activate(&window);
    ASSERT_TRUE(window.selectTab(QStringLiteral("Docks")));
    model->addEmptyProfile();
    model->addEmptyProfile();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    checkView(static_cast<QStackedWidget*>(window.contentArea())->currentWidget(), window.tabBar());
    window.close();
}

TEST_F(KeyboardAccessTest, TheWelcomeWindowIsWalkedByTabAndReadOut)
{
    FakeUserDefaults defaults;
    WelcomeWindow welcome {{foreground, defaults, fakes.loginItem, fakes.windowFrames, fakes.windowCapture}};
    welcome.setModel(model.get());
    welcome.show();
    activate(welcome.window());
    const QList<QWidget*> controls = reachableControls(welcome.window());
    ASSERT_FALSE(controls.isEmpty());
    checkView(welcome.window(), controls.first());
    welcome.window()->close();
}

// Each switch's press and toggle actions store what a click stores, and its state follows.
TEST_F(KeyboardAccessTest, SwitchActionsStoreTheSettingAsAClickDoes)
{
    SettingsWindow window(*model, foreground, fakes.services());
    const auto stored = [&] { return std::pair(model->layout().settings, fakes.loginItem.enabled); };
    int switches = 0;
    for (const char* tab : {"General", "Appearance", "Docks"}) {
        ASSERT_TRUE(window.selectTab(QString::fromLatin1(tab)));
        for (PopoutSwitch* toggle : window.contentArea()->findChildren<PopoutSwitch*>()) {
            if (!toggle->isEnabled() || !toggle->isVisibleTo(&window))
                continue;
            SCOPED_TRACE(describe(toggle).toStdString());
            ++switches;
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(toggle);
            QAccessibleActionInterface* actions = face->actionInterface();
            ASSERT_NE(actions, nullptr);
            ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
            const auto before = stored();
            const bool wasOn = face->state().checked;

            toggle->click();
            const auto clicked = stored();
            EXPECT_NE(clicked, before);
            toggle->click();
            ASSERT_EQ(stored(), before);

            for (const QString& action :
                {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()}) {
                SCOPED_TRACE(action.toStdString());
                actions->doAction(action);
                EXPECT_EQ(stored(), clicked);
                EXPECT_EQ(bool(face->state().checked), !wasOn);
                toggle->click();
                EXPECT_EQ(stored(), before);
                EXPECT_EQ(bool(face->state().checked), wasOn);
            }
        }
    }
    EXPECT_GE(switches, 8);
}

TEST_F(KeyboardAccessTest, TheEdgeSketchesAreOneRadioGroup)
{
    SettingsWindow window(*model, foreground, fakes.services());
    activate(&window);
    ASSERT_TRUE(window.selectTab(QStringLiteral("Appearance")));
    auto* picker = window.contentArea()->findChild<EdgePicker*>();
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(model->layout().settings.edge, DockEdge::bottom);
    EdgeButton* bottom = picker->button(DockEdge::bottom);

    // Tab stops once in the group, on the chosen edge; the arrows move without choosing.
    const QList<QWidget*> chain = tabChain(window.tabBar());
    EXPECT_EQ(chain.count(bottom), 1);
    EXPECT_EQ(chain.count(picker->button(DockEdge::left)), 0);
    EXPECT_EQ(chain.count(picker->button(DockEdge::right)), 0);
    bottom->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(FocusRing::of(bottom) && FocusRing::of(bottom)->isVisible());
    QTest::keyClick(bottom, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), picker->button(DockEdge::right));
    EXPECT_EQ(model->layout().settings.edge, DockEdge::bottom);
    EXPECT_TRUE(FocusRing::of(picker->button(DockEdge::right))->isVisible());
    EXPECT_FALSE(FocusRing::of(bottom)->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), picker->button(DockEdge::right)) << "the arrows stop at the end";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(model->layout().settings.edge, DockEdge::right);
    // Leaving the group and coming back lands on the chosen edge.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_FALSE(qobject_cast<EdgeButton*>(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), picker->button(DockEdge::right));

    // Read as radio buttons whose press chooses the edge as a click does.
    QAccessibleInterface* left = QAccessible::queryAccessibleInterface(picker->button(DockEdge::left));
    EXPECT_EQ(left->role(), QAccessible::RadioButton);
    EXPECT_FALSE(left->state().checked);
    for (const QString& action :
        {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()}) {
        SCOPED_TRACE(action.toStdString());
        model->editLayout([](DockLayout& layout) { layout.settings.edge = DockEdge::bottom; });
        picker->refresh();
        left->actionInterface()->doAction(action);
        EXPECT_EQ(model->layout().settings.edge, DockEdge::left);
        EXPECT_TRUE(left->state().checked);
    }
}

// The ring shows where the keys act: a click on another sketch takes it along, and Tab comes back to
// the chosen one.
TEST_F(KeyboardAccessTest, AClickOnAnEdgeSketchTakesTheFocusRingAlong)
{
    SettingsWindow window(*model, foreground, fakes.services());
    activate(&window);
    ASSERT_TRUE(window.selectTab(QStringLiteral("Appearance")));
    auto* picker = window.contentArea()->findChild<EdgePicker*>();
    ASSERT_NE(picker, nullptr);
    EdgeButton* bottom = picker->button(DockEdge::bottom);
    EdgeButton* left = picker->button(DockEdge::left);
    bottom->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(FocusRing::of(bottom) && FocusRing::of(bottom)->isVisible());

    QTest::mouseClick(left, Qt::LeftButton);
    EXPECT_EQ(model->layout().settings.edge, DockEdge::left);
    EXPECT_EQ(QApplication::focusWidget(), left);
    ASSERT_TRUE(FocusRing::of(left));
    EXPECT_TRUE(FocusRing::of(left)->isVisible());
    EXPECT_FALSE(FocusRing::of(bottom)->isVisible());
    QTest::keyClick(left, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), bottom) << "the arrows go on from the chosen sketch";
    QTest::keyClick(bottom, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), left);

    // Focus elsewhere stays where it is.
    QTest::keyClick(left, Qt::Key_Tab);
    QWidget* elsewhere = QApplication::focusWidget();
    ASSERT_FALSE(qobject_cast<EdgeButton*>(elsewhere));
    QTest::mouseClick(picker->button(DockEdge::right), Qt::LeftButton);
    EXPECT_EQ(model->layout().settings.edge, DockEdge::right);
    EXPECT_EQ(QApplication::focusWidget(), elsewhere);
}

TEST_F(KeyboardAccessTest, SizeSlidersReportPoints)
{
    DockSettings settings;
    settings.iconSize = 52;
    model = modelWith(settings);
    SettingsWindow window(*model, foreground, fakes.services());
    ASSERT_TRUE(window.selectTab(QStringLiteral("Appearance")));
    QList<QAbstractSlider*> sliders;
    for (QAbstractSlider* slider : window.contentArea()->findChildren<QAbstractSlider*>()) {
        if (!qobject_cast<QScrollBar*>(slider))
            sliders << slider;
    }
    ASSERT_FALSE(sliders.isEmpty());
    bool sawIconSize = false;
    for (QAbstractSlider* slider : sliders) {
        SCOPED_TRACE(slider->accessibleName().toStdString());
        QAccessibleValueInterface* value = QAccessible::queryAccessibleInterface(slider)->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_LE(value->maximumValue().toDouble(), 512);
        EXPECT_GE(value->currentValue().toDouble(), value->minimumValue().toDouble());
        EXPECT_EQ(value->minimumStepSize().toDouble(), 1);
        sawIconSize = sawIconSize || value->currentValue().toDouble() == 52;
    }
    EXPECT_TRUE(sawIconSize);
    // Set through the interface in points, the size is stored in points.
    QAccessibleValueInterface* first
        = QAccessible::queryAccessibleInterface(sliders.first())->valueInterface();
    const double target = first->minimumValue().toDouble() + 3;
    first->setCurrentValue(target);
    EXPECT_EQ(first->currentValue().toDouble(), target);
}

// The keys go round the tabs, forward and back, wherever the keyboard is in the window; the keyboard
// in the page that goes moves to the tab bar.
TEST_F(KeyboardAccessTest, TabKeysGoRoundTheSettingsTabsBothWays)
{
    SettingsWindow window(*model, foreground, fakes.services());
    window.present(QStringLiteral("General"));
    activate(&window);
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const struct {
        const char* keys;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* tab;
    } steps[] = {
        {"Ctrl+Tab", Qt::Key_Tab, ctrl, "Appearance"},
        {"Ctrl+Tab", Qt::Key_Tab, ctrl, "Docks"},
        {"Ctrl+Page Down", Qt::Key_PageDown, ctrl, "Widgets"},
        // X11 sends Ctrl+Shift+Tab as Backtab; other platforms as Tab with Shift.
        {"Ctrl+Shift+Tab as Backtab", Qt::Key_Backtab, ctrlShift, "Docks"},
        {"Ctrl+Shift+Tab", Qt::Key_Tab, ctrlShift, "Appearance"},
        {"Ctrl+Page Up", Qt::Key_PageUp, ctrl, "General"},
        {"Ctrl+Page Up", Qt::Key_PageUp, ctrl, "Help"},
        {"Ctrl+Page Down", Qt::Key_PageDown, ctrl, "General"},
        {"Ctrl+Shift+Tab as Backtab", Qt::Key_Backtab, ctrlShift, "Help"},
        {"Ctrl+Tab", Qt::Key_Tab, ctrl, "General"},
    };
    for (const bool fromPage : {false, true}) {
        for (const auto& step : steps) {
            SCOPED_TRACE(std::string(step.keys) + (fromPage ? " in the page" : " on the tab bar"));
            if (fromPage) {
                // The last control of the page: a text field, a switch or a button.
                const QList<QWidget*> controls
                    = reachableControls(static_cast<QStackedWidget*>(window.contentArea())->currentWidget());
                ASSERT_FALSE(controls.isEmpty());
                controls.last()->setFocus(Qt::TabFocusReason);
            } else {
                window.tabBar()->setFocus(Qt::TabFocusReason);
            }
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QTest::keyClick(focus, step.key, step.modifiers);
            EXPECT_EQ(window.currentTab(), QLatin1String(step.tab));
            // From the page the keyboard goes on to the first control of the next one; on the tab bar
            // it stays there.
            QWidget* now = QApplication::focusWidget();
            if (fromPage) {
                EXPECT_TRUE(now && window.contentArea()->isAncestorOf(now) && now->isVisible())
                    << (now ? describe(now).toStdString() : "nothing");
                EXPECT_EQ(now, window.firstControl());
            } else {
                EXPECT_EQ(now, window.tabBar());
            }
        }
    }
}

// A language chosen with the keys shows "Restart Now", and Tab goes on to it, as it shows right after
// the list: the page growing by that row leaves the keyboard where it is.
TEST_F(KeyboardAccessTest, ALanguageChosenByKeysLeadsOnToRestartNow)
{
    SettingsWindow window(*model, foreground, fakes.services());
    window.present(QStringLiteral("General"));
    activate(&window);
    auto* general = window.findChild<GeneralSettings*>();
    ASSERT_NE(general, nullptr);
    // The window opens with the keyboard on the list, the page's first control.
    QWidget* list = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QComboBox*>(list)) << describe(list).toStdString();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_TRUE(general->needsRestart());
    // The page has grown by the row, and the window with it.
    QCoreApplication::sendPostedEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), general->restartButton())
        << describe(QApplication::focusWidget()).toStdString();
}

// Every window opens with the keyboard on its first control, and Escape and Ctrl+W close it as its
// close button does (the foreground counts it off).
TEST_F(KeyboardAccessTest, EveryWindowOpensOnItsFirstControlAndClosesOnEscapeOrCtrlW)
{
    SettingsWindow settings(*model, foreground, fakes.services());
    AboutWindow about(nullptr);
    FakeUserDefaults defaults;
    WelcomeWindow welcome {{foreground, defaults, fakes.loginItem, fakes.windowFrames, fakes.windowCapture}};
    welcome.setModel(model.get());
    QTemporaryDir home;
    StorageService storage {clock, scheduler, std::make_shared<FakeVolumeSource>(), home.path()};
    ForegroundDialogs alerts {dialogs, foreground};
    const StorageResultsWindow::Services storageServices {storage, alerts, foreground, nullptr};
    const struct {
        const char* name;
        std::function<QWidget*()> open;
        std::function<QWidget*()> firstControl;
    } windows[] = {
        {"settings",
            [&] {
                settings.present(std::nullopt);
                return &settings;
            },
            [&] { return settings.firstControl(); }},
        {"about",
            [&] {
                about.present();
                return &about;
            },
            [&] { return about.closeButton(); }},
        {"welcome",
            [&] {
                welcome.show();
                return welcome.window();
            },
            [&] { return welcome.view()->getStartedButton(); }},
        {"home folder", [&] { return StorageResultsWindow::show(storageServices); },
            [&]() -> QWidget* {
                const auto buttons = StorageResultsWindow::current()->findChildren<QPushButton*>();
                const auto scan = std::find_if(buttons.begin(), buttons.end(),
                    [](QPushButton* button) { return button->isVisibleTo(button->window()); });
                return scan == buttons.end() ? nullptr : *scan;
            }},
    };
    for (const auto& entry : windows) {
        for (const auto& [key, modifiers] : {std::pair(Qt::Key_Escape, Qt::KeyboardModifiers()),
                 std::pair(Qt::Key_W, Qt::KeyboardModifiers(Qt::ControlModifier))}) {
            SCOPED_TRACE(std::string(entry.name) + (key == Qt::Key_W ? " Ctrl+W" : " Escape"));
            QPointer<QWidget> window = entry.open();
            activate(window);
            ASSERT_EQ(foreground.depth(), entry.name == std::string("about") ? 0 : 1);
            QWidget* first = entry.firstControl();
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(QApplication::focusWidget(), first) << describe(first).toStdString();
            QTest::keyClick(
                QApplication::focusWidget() ? QApplication::focusWidget() : window.data(), key, modifiers);
            EXPECT_TRUE(!window || !window->isVisible());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(foreground.depth(), 0);
        }
    }
}

// The settings window opens on any tab with the keyboard on the first control of the page, its focus
// drawn (by the kit's ring or by the style) as after a Tab; Shift+Tab goes from there to the tab bar,
// which a screen reader calls by the window's name.
TEST_F(KeyboardAccessTest, TheSettingsWindowOpensOnThePagesFirstControlWithItsFocusDrawn)
{
    SettingsWindow window(*model, foreground, fakes.services());
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window.tabBar());
    EXPECT_EQ(bar->role(), QAccessible::PageTabList);
    EXPECT_EQ(bar->text(QAccessible::Name), window.windowTitle());
    EXPECT_FALSE(window.windowTitle().isEmpty());
    for (const char* tab : {"General", "Appearance", "Docks", "Widgets", "Backup", "Help"}) {
        SCOPED_TRACE(tab);
        window.present(QString::fromLatin1(tab));
        activate(&window);
        ASSERT_EQ(window.currentTab(), QLatin1String(tab));
        QCoreApplication::sendPostedEvents();
        QWidget* first = QApplication::focusWidget();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(window.contentArea()->isAncestorOf(first) && isControl(first))
            << describe(first).toStdString();
        // What the window shows around the control with the keyboard on it, and without.
        const int margin = int(FocusRing::ringWidth) + 2;
        const auto around = [&] {
            const QRect area(first->mapTo(&window, QPoint(-margin, -margin)),
                first->size() + QSize(2 * margin, 2 * margin));
            return window.grab(area).toImage();
        };
        QStyleOption option;
        option.initFrom(first);
        EXPECT_TRUE(option.state & QStyle::State_HasFocus);
        EXPECT_TRUE(option.state & QStyle::State_KeyboardFocusChange) << "the style draws no focus";
        if (const FocusRing* ring = FocusRing::of(first)) {
            EXPECT_TRUE(ring->isVisible());
        }
        const QImage focused = around();
        QTest::keyClick(first, Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), window.tabBar()) << "not the first control";
        EXPECT_NE(around(), focused) << "the focus is not drawn";
        QTest::keyClick(window.tabBar(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), first);
        window.close();
    }
}

// The About window's own button closes it, and Return presses that button.
TEST_F(KeyboardAccessTest, TheAboutWindowClosesByItsButton)
{
    AboutWindow about(nullptr);
    about.present();
    activate(&about);
    ASSERT_EQ(QApplication::focusWidget(), about.closeButton());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(about.closeButton())->text(QAccessible::Name),
        QStringLiteral("Close"));
    QTest::keyClick(about.closeButton(), Qt::Key_Return);
    EXPECT_FALSE(about.isVisible());
    about.present();
    activate(&about);
    about.closeButton()->click();
    EXPECT_FALSE(about.isVisible());
}

TEST_F(KeyboardAccessTest, EveryGalleryCardsAddButtonIsNamedAndReturnAddsIt)
{
    SettingsWindow window(*model, foreground, fakes.services());
    activate(&window);
    ASSERT_TRUE(window.selectTab(QStringLiteral("Widgets")));
    const QList<GalleryCard*> cards = window.contentArea()->findChildren<GalleryCard*>();
    ASSERT_GE(cards.size(), 40);
    // Each "+" says which card it adds; where cards share a caption ("Bars" of three kinds), it says
    // the kind as well.
    QMap<QString, int> captions;
    for (GalleryCard* card : cards)
        ++captions[card->captionLabel()->text()];
    QSet<QString> names;
    for (GalleryCard* card : cards) {
        SCOPED_TRACE(card->entry().id().toStdString());
        const QString caption = card->captionLabel()->text();
        const QString name
            = QAccessible::queryAccessibleInterface(card->addButton())->text(QAccessible::Name);
        EXPECT_TRUE(name.startsWith(QStringLiteral("Add %1").arg(caption))) << name.toStdString();
        EXPECT_TRUE(name.endsWith(QStringLiteral(" to the Dock"))) << name.toStdString();
        if (captions.value(caption) > 1) {
            EXPECT_TRUE(name.contains(title(card->entry().kind))) << name.toStdString();
        }
        names << name;
    }
    EXPECT_EQ(names.size(), cards.size()) << "two cards' buttons read alike";
    EXPECT_GE(captions.value(QStringLiteral("Bars")), 3);
    GalleryCard* card = nullptr;
    for (GalleryCard* candidate : cards) {
        if (candidate->isVisibleTo(&window))
            card = candidate;
    }
    ASSERT_NE(card, nullptr);
    const qsizetype before = model->layout().items().size();
    card->addButton()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), card->addButton());
    QTest::keyClick(card->addButton(), Qt::Key_Return);
    ASSERT_EQ(model->layout().items().size(), before + 1);
    EXPECT_EQ(model->layout().items().last().kind.widgetKind, card->entry().kind);
}

// The three editors open with their first text field taking the typing; Tab goes through the form
// before the buttons; Return saves what was typed, Escape drops it.
TEST_F(KeyboardAccessTest, EditorsTakeTypingAtOnceReturnSavesEscapeCancels)
{
    const DockItem alarm = widgetItem(WidgetKind::alarm);
    const DockItem countdown = widgetItem(WidgetKind::countdown);
    const DockItem stocks = widgetItem(WidgetKind::stocks);
    model = makeModel({alarm, countdown, stocks});
    const struct {
        const char* name;
        QUuid id;
        std::function<QWidget*()> open;
        std::function<QLineEdit*(QWidget*)> field;
        const char* key;
        const char* saved;
    } editors[] = {
        {"alarm", alarm.id, [&] { return AlarmEditorWindow::show(WidgetContext::make(alarm, *model)); },
            [](QWidget* w) { return static_cast<AlarmEditorWindow*>(w)->labelField(); }, "label", "Trip"},
        {"countdown", countdown.id,
            [&] { return CountdownEditorWindow::show(WidgetContext::make(countdown, *model)); },
            [](QWidget* w) { return static_cast<CountdownEditorWindow*>(w)->titleField(); }, "title", "Trip"},
        // Without a stocks service to ask, the symbols are written as they were checked here.
        {"watchlist", stocks.id,
            [&] { return StocksWatchlistWindow::show(WidgetContext::make(stocks, *model)); },
            [](QWidget* w) { return static_cast<StocksWatchlistWindow*>(w)->field(); }, "symbols", "TRIP"},
    };
    for (const auto& editor : editors) {
        SCOPED_TRACE(editor.name);
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            SCOPED_TRACE(key);
            QWidget* window = editor.open();
            activate(window);
            QLineEdit* field = editor.field(window);
            EXPECT_EQ(QApplication::focusWidget(), field);
            checkView(window, field);
            field->setFocus(Qt::TabFocusReason);
            field->clear();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Trip"));
            EXPECT_EQ(field->text(), QStringLiteral("Trip"));
            QPointer<QWidget> open = window;
            QTest::keyClick(QApplication::focusWidget(), key);
            const auto settings = model->layout().findItem(editor.id)->settings;
            if (key == Qt::Key_Escape) {
                EXPECT_TRUE(!open || !open->isVisible());
                EXPECT_FALSE(settings.contains(QLatin1String(editor.key)));
            } else {
                EXPECT_TRUE(!open || !open->isVisible());
                EXPECT_EQ(settings.value(QLatin1String(editor.key)), QLatin1String(editor.saved));
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// Every row of the Docks tab has the same controls: each is read with the Dock it belongs to, the
// name field (whose text is the name) by the Dock's place.
TEST_F(KeyboardAccessTest, EachDocksRowsControlsSayWhichDockTheyBelongTo)
{
    model = modelWith({}, {QStringLiteral("Home"), QStringLiteral("Work"), QStringLiteral("Travel")});
    SettingsWindow window(*model, foreground, fakes.services());
    activate(&window);
    ASSERT_TRUE(window.selectTab(QStringLiteral("Docks")));
    QCoreApplication::sendPostedEvents();
    QList<ProfileRow*> rows = window.contentArea()->findChildren<ProfileRow*>();
    ASSERT_EQ(rows.size(), 3);
    const struct {
        const char* control;
        std::function<QWidget*(ProfileRow*)> of;
        std::function<QString(ProfileRow*)> whose;
    } controls[] = {
        {"switch", [](ProfileRow* row) { return row->switchButton(); },
            [](ProfileRow* row) { return row->profile().name; }},
        {"colour", [](ProfileRow* row) { return row->colorPicker(); },
            [](ProfileRow* row) { return row->profile().name; }},
        {"name field", [](ProfileRow* row) { return row->nameField(); },
            [](ProfileRow* row) { return QStringLiteral("Dock %1").arg(row->number()); }},
        {"delete", [](ProfileRow* row) { return row->deleteButton(); },
            [](ProfileRow* row) { return row->profile().name; }},
    };
    for (const auto& control : controls) {
        SCOPED_TRACE(control.control);
        QSet<QString> names;
        for (ProfileRow* row : rows) {
            const QString name
                = QAccessible::queryAccessibleInterface(control.of(row))->text(QAccessible::Name);
            EXPECT_TRUE(name.contains(control.whose(row))) << name.toStdString();
            names << name;
        }
        EXPECT_EQ(names.size(), rows.size());
    }
    // A renamed Dock's controls follow its new name.
    ProfileRow* work = *std::find_if(rows.begin(), rows.end(),
        [](ProfileRow* row) { return row->profile().name == QLatin1String("Work"); });
    work->nameField()->setFocus(Qt::TabFocusReason);
    work->nameField()->selectAll();
    QTest::keyClicks(work->nameField(), QStringLiteral("Office"));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(work->deleteButton())
                    ->text(QAccessible::Name)
                    .contains(QStringLiteral("Office")));
}

// A question of the help is read as a button that opens its answer, expanded or collapsed, whether
// a click, the button's press action or Space opened or closed it.
TEST_F(KeyboardAccessTest, HelpQuestionsSayWhetherTheyAreOpen)
{
    SettingsWindow window(*model, foreground, fakes.services());
    activate(&window);
    ASSERT_TRUE(window.selectTab(QStringLiteral("Help")));
    auto* row = window.contentArea()->findChild<QuestionRow*>();
    ASSERT_NE(row, nullptr);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(row->button());
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_EQ(face->text(QAccessible::Name), row->button()->text());
    const auto expect = [&](bool expanded) {
        EXPECT_EQ(row->isExpanded(), expanded);
        EXPECT_TRUE(face->state().expandable);
        EXPECT_EQ(bool(face->state().expanded), expanded);
        EXPECT_EQ(bool(face->state().collapsed), !expanded);
    };
    expect(false);
    row->button()->click();
    expect(true);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    expect(false);
    row->button()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(row->button(), Qt::Key_Space);
    expect(true);
}

// The tab of the page shown is selected; it has the focus only while the tab bar has it.
TEST_F(KeyboardAccessTest, TheCurrentTabIsSelectedAndFocusedOnlyWithTheKeyboardOnTheTabBar)
{
    SettingsWindow window(*model, foreground, fakes.services());
    window.present(QStringLiteral("Appearance"));
    activate(&window);
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window.tabBar());
    ASSERT_EQ(bar->childCount(), window.tabBar()->count());
    const auto check = [&](bool barHasFocus) {
        for (int i = 0; i < bar->childCount(); ++i) {
            QAccessibleInterface* tab = bar->child(i);
            SCOPED_TRACE(tab->text(QAccessible::Name).toStdString());
            const bool current = i == window.tabBar()->currentIndex();
            EXPECT_EQ(tab->role(), QAccessible::PageTab);
            EXPECT_TRUE(tab->state().selectable);
            EXPECT_EQ(bool(tab->state().selected), current);
            EXPECT_EQ(bool(tab->state().focused), current && barHasFocus);
        }
    };
    check(false);
    window.tabBar()->setFocus(Qt::TabFocusReason);
    check(true);
    reachableControls(window.contentArea()).first()->setFocus(Qt::TabFocusReason);
    check(false);
    // Its press action shows its page, and the keyboard, which was in the page, goes on to the new one.
    bar->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(window.currentTab(), QLatin1String("Docks"));
    EXPECT_EQ(QApplication::focusWidget(), window.firstControl());
    check(false);
}

// The focus ring reads against the brand-red controls and the plain name field it surrounds, and
// against what lies around it: measured on the painted window, one of its two tones reaches 3:1
// against the control, and its outer tone 3:1 against the background.
TEST_F(KeyboardAccessTest, TheFocusRingReadsAgainstTheControlAndItsBackground)
{
    model = modelWith({}, {QStringLiteral("Home"), QStringLiteral("Work")});
    SettingsWindow settings(*model, foreground, fakes.services());
    FakeUserDefaults defaults;
    WelcomeWindow welcome {{foreground, defaults, fakes.loginItem, fakes.windowFrames, fakes.windowCapture}};
    welcome.setModel(model.get());
    const auto activeRow = [&] {
        for (ProfileRow* row : settings.contentArea()->findChildren<ProfileRow*>()) {
            if (row->profile().id == model->layout().activeProfileID())
                return row;
        }
        return static_cast<ProfileRow*>(nullptr);
    };
    const auto onSwitch = [&]() -> QWidget* {
        for (PopoutSwitch* toggle : settings.contentArea()->findChildren<PopoutSwitch*>()) {
            if (toggle->isVisibleTo(&settings) && toggle->isEnabled()) {
                if (!toggle->isChecked())
                    toggle->click();
                // Drawn on, its knob at the end.
                EXPECT_TRUE(QTest::qWaitFor([&] { return toggle->knobPosition() == 1; }));
                return toggle;
            }
        }
        return nullptr;
    };
    const struct {
        const char* control;
        std::function<QWidget*()> show;
        // Where, in the control, its own colour shows.
        std::function<QPoint(QWidget*)> inside;
        // Whether the ring's inner tone touches the control's colour and must read against it.
        bool touches;
    } cases[] = {
        {"switch that is on",
            [&] {
                settings.present(QStringLiteral("General"));
                return onSwitch();
            },
            [](QWidget* w) { return QPoint(w->width() / 4, w->height() / 2); }, true},
        {"Get Started",
            [&] {
                welcome.show();
                return welcome.view()->getStartedButton();
            },
            [](QWidget* w) { return QPoint(12, w->height() / 2); }, true},
        {"active Dock's check",
            [&]() -> QWidget* {
                settings.present(QStringLiteral("Docks"));
                return activeRow()->switchButton();
            },
            [](QWidget* w) { return QPoint(w->width() / 2, w->height() / 2 - 6); }, false},
        {"Dock name field",
            [&]() -> QWidget* {
                settings.present(QStringLiteral("Docks"));
                return activeRow()->nameField();
            },
            [](QWidget* w) { return QPoint(w->width() - 4, w->height() / 2); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        QWidget* control = c.show();
        ASSERT_NE(control, nullptr);
        activate(control->window());
        control->setFocus(Qt::TabFocusReason);
        QCoreApplication::sendPostedEvents();
        const FocusRing* ring = FocusRing::of(control);
        ASSERT_TRUE(ring && ring->isVisible()) << "no ring";
        const QImage picture = control->window()->grab().toImage();
        const QPoint origin = control->mapTo(control->window(), QPoint());
        const auto at = [&](QPoint point) { return picture.pixelColor(origin + point); };
        const int middle = control->width() / 2;
        const QColor own = at(c.inside(control));
        const QColor inner = at(QPoint(middle, -1));
        const QColor outer = at(QPoint(middle, -2));
        const QColor around = at(QPoint(middle, -int(FocusRing::ringWidth) - 2));
        SCOPED_TRACE(QStringLiteral("control %1, inner %2, outer %3, background %4")
                         .arg(own.name(), inner.name(), outer.name(), around.name())
                         .toStdString());
        EXPECT_GE(
            std::max(SystemColors::contrastRatio(inner, own), SystemColors::contrastRatio(outer, own)), 3);
        if (c.touches) {
            EXPECT_GE(SystemColors::contrastRatio(inner, own), 3);
        }
        EXPECT_GE(SystemColors::contrastRatio(outer, around), 3);
        control->window()->close();
    }
}

// A combo box's list is read as shown only while it is open; its entries are named list items, the
// current one selected, and pressing one chooses it.
TEST_F(KeyboardAccessTest, AComboBoxsListShowsOnlyWhileOpen)
{
    Accessibility::installComboLists();
    SettingsWindow window(*model, foreground, fakes.services());
    window.present(QStringLiteral("General"));
    activate(&window);
    const QList<QComboBox*> combos = window.contentArea()->findChildren<QComboBox*>();
    const auto found = std::find_if(combos.begin(), combos.end(),
        [&](QComboBox* c) { return c->isVisibleTo(&window) && c->count() >= 2; });
    ASSERT_NE(found, combos.end());
    QComboBox* combo = *found;
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(combo);
    QAccessibleInterface* list = nullptr;
    for (int i = 0; i < box->childCount(); ++i) {
        if (box->child(i)->role() == QAccessible::List)
            list = box->child(i);
    }
    ASSERT_NE(list, nullptr);
    const auto shown = [](QAccessibleInterface* face) { return !face->state().invisible; };
    ASSERT_EQ(list->childCount(), combo->count());
    EXPECT_FALSE(shown(list));
    for (int i = 0; i < list->childCount(); ++i)
        EXPECT_FALSE(shown(list->child(i))) << i;

    combo->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return combo->view()->isVisible(); }));
    EXPECT_TRUE(shown(list));
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* entry = list->child(i);
        SCOPED_TRACE(i);
        EXPECT_TRUE(shown(entry));
        EXPECT_EQ(entry->role(), QAccessible::ListItem);
        EXPECT_EQ(entry->text(QAccessible::Name), combo->itemText(i));
        EXPECT_EQ(bool(entry->state().selected), i == combo->currentIndex());
        EXPECT_EQ(list->indexOfChild(entry), i);
    }
    // The box is called by its row's label, not by the entry it shows.
    EXPECT_EQ(box->role(), QAccessible::ComboBox);
    EXPECT_EQ(box->text(QAccessible::Name), combo->accessibleName());
    EXPECT_NE(box->text(QAccessible::Name), combo->currentText());
    EXPECT_EQ(box->text(QAccessible::Value), combo->currentText());
    const int other = combo->currentIndex() == 0 ? 1 : 0;
    list->child(other)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(combo->currentIndex(), other);
    EXPECT_EQ(box->text(QAccessible::Value), combo->itemText(other));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !combo->view()->isVisible(); }));
    EXPECT_FALSE(shown(list));
}

} // namespace
