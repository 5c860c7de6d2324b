/*
 * Checks when a change of key fades a picture of the old look out over a widget, and when the new
 * look simply appears. The fixture's change sets the key, then the colour, then asks for a
 * repaint; the tests read back whether a fade runs, what the overlay shows and how many animations
 * are left.
 */
#include "widgets/kit/KeyedCrossFade.h"

#include "support/Patience.h"
#include "support/RunningAnimations.h"
#include "widgets/kit/WindowConcealment.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace pelvane {
namespace {

// A view that paints itself in one colour, which the test changes.
class Swatch final : public QWidget {
public:
    QColor color = Qt::red;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color); }
};

class KeyedCrossFadeTest : public testing::Test {
protected:
    KeyedCrossFadeTest() { view.resize(40, 20); }

    // The view takes a new colour under a key, telling the fade first, as a view does.
    void change(const char* key, QColor color)
    {
        // The picture has to be of the old look, so the key goes in while the old colour is still
        // set.
        fade->setKey(QString::fromLatin1(key));
        view.color = color;
        view.update();
    }
    QColor overlayColor() const { return fade->grab().toImage().pixelColor(20, 10); }

    Swatch view;
    KeyedCrossFade* fade = new KeyedCrossFade(contentSpring, view, {});
};

TEST_F(KeyedCrossFadeTest, ANewKeyFadesThePictureOfTheOldLookOutOverTheNew)
{
    view.show();
    change("a", Qt::red);
    EXPECT_FALSE(fade->isFading()) << "the first key only takes its place";
    change("a", Qt::green);
    EXPECT_FALSE(fade->isFading()) << "news under the same key draws at once";

    change("b", Qt::blue);
    ASSERT_TRUE(fade->isFading());
    EXPECT_TRUE(fade->isVisible());
    EXPECT_EQ(fade->geometry(), view.rect());
    // Green rather than red: the second change under key a was drawn without a fade and became the
    // old look.
    EXPECT_EQ(overlayColor(), QColor(Qt::green)) << "the picture is of what was drawn before";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fade->isFading(); }, patienceMs));
    EXPECT_FALSE(fade->isVisible());
    EXPECT_EQ(runningAnimations(view), 0) << "nothing runs at rest";

    change("b", Qt::yellow);
    change(nullptr, Qt::black); // no key is a key of its own
    EXPECT_TRUE(fade->isFading());
}

TEST_F(KeyedCrossFadeTest, OutOfSightTheChangeLandsAtOnce)
{
    change("a", Qt::red);
    change("b", Qt::blue);
    EXPECT_FALSE(fade->isFading()) << "hidden view";

    view.show();
    WindowConcealment::of(view).setConcealed(true);
    change("c", Qt::green);
    EXPECT_FALSE(fade->isFading()) << "concealed window";
    // Back in sight, so that the next change starts a fade which hide() can then cut short.
    WindowConcealment::of(view).setConcealed(false);

    change("d", Qt::red);
    ASSERT_TRUE(fade->isFading());
    view.hide();
    EXPECT_FALSE(fade->isFading()) << "hiding ends a fade under way";
    EXPECT_EQ(runningAnimations(view), 0);
}

} // namespace
} // namespace pelvane
