// The settings window, the gallery, the welcome window and the item editors used with the keyboard
// alone and read by a screen reader: Tab reaches every control once in reading order, and what
// Qt's accessibility tells about each control (name, role, state, actions) is true.

#include "app/EdgePicker.h"
#include "app/SettingsTabFixture.h"
#include "app/SettingsWindow.h"
#include "app/WelcomeWindow.h"
#include "app/help/QuestionRow.h"
#include "app/welcome/WelcomeView.h"
#include "support/FakeUserDefaults.h"
#include "widgets/gallery/GalleryCard.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/FocusRing.h"
#include "widgets/kit/PopoutSwitch.h"
#include "widgets/kit/WidgetContext.h"
#include "widgets/stocks/StocksWatchlistWindow.h"
#include "widgets/time/AlarmEditorWindow.h"
#include "widgets/time/CountdownEditorWindow.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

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
        for (QWidget* control : controls)
            EXPECT_EQ(chain.count(control), 1) << describe(control).toStdString() << " is not reached once";
        for (qsizetype i = 1; i < chain.size(); ++i) {
            if (root->isAncestorOf(chain[i - 1]) && root->isAncestorOf(chain[i]))
                EXPECT_TRUE(readsAfter(chain[i - 1], chain[i]))
                    << describe(chain[i]).toStdString() << " comes after "
                    << describe(chain[i - 1]).toStdString();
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
                // A question of the help draws its own mark.
                const bool marked = (ring && ring->isVisible()) || ancestor<QuestionRow>(control);
                EXPECT_TRUE(marked) << "no focus mark";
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

TEST_F(KeyboardAccessTest, CtrlTabSwitchesTabsAndEscapeOrCtrlWCloses)
{
    SettingsWindow window(*model, foreground, fakes.services());
    window.present(QStringLiteral("General"));
    activate(&window);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* tab;
    } steps[] = {
        {Qt::Key_Tab, Qt::ControlModifier, "Appearance"},
        {Qt::Key_Tab, Qt::ControlModifier, "Docks"},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "Appearance"},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "General"},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "Help"},
        {Qt::Key_Tab, Qt::ControlModifier, "General"},
    };
    for (const auto& step : steps) {
        QTest::keyClick(
            QApplication::focusWidget() ? QApplication::focusWidget() : &window, step.key, step.modifiers);
        EXPECT_EQ(window.currentTab(), QLatin1String(step.tab));
    }
    for (const auto& [key, modifiers] : {std::pair(Qt::Key_Escape, Qt::KeyboardModifiers()),
             std::pair(Qt::Key_W, Qt::KeyboardModifiers(Qt::ControlModifier))}) {
        window.present(std::nullopt);
        activate(&window);
        ASSERT_TRUE(window.isVisible());
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, key, modifiers);
        EXPECT_FALSE(window.isVisible()) << key;
        EXPECT_EQ(foreground.depth(), 0);
    }
}

TEST_F(KeyboardAccessTest, EveryGalleryCardsAddButtonIsNamedAndReturnAddsIt)
{
    SettingsWindow window(*model, foreground, fakes.services());
    activate(&window);
    ASSERT_TRUE(window.selectTab(QStringLiteral("Widgets")));
    const QList<GalleryCard*> cards = window.contentArea()->findChildren<GalleryCard*>();
    ASSERT_GE(cards.size(), 40);
    for (GalleryCard* card : cards) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(card->addButton());
        EXPECT_EQ(face->text(QAccessible::Name),
            QStringLiteral("Add %1 to the Dock").arg(card->captionLabel()->text()));
    }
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

} // namespace
