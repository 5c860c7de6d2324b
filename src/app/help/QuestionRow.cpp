/*
 * Shows one question that folds open, with the open state read through a binding and a separate
 * spring value, 0 closed and 1 open, for what is drawn. A click writes the flipped state to the
 * binding and calls refresh, which gives the spring its target. The spring's valueChanged then
 * runs showMotion, which sets the answer's visibility and opacity and repaints the chevron.
 */
#include "app/help/QuestionRow.h"

#include "app/SettingsPage.h"
#include "core/Texts.h"
#include "widgets/kit/AccessibleExpansion.h"
#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/FocusRing.h"
#include "widgets/kit/Spring.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/Symbols.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace pelvane {

namespace {

constexpr int spacing = 6;
constexpr int paddingX = 14;
constexpr int paddingY = 10;
constexpr qreal questionSize = 13;
constexpr qreal chevronSize = 11;
constexpr qreal answerSize = 12;
constexpr Spring rowSpring {0.5, 0.85};
constexpr qreal focusRadius = 4;

// "chevron.right", turned clockwise by the row's motion: a quarter turn when open.
class Chevron final : public QWidget {
public:
    Chevron(const SpringValue& motion, QWidget* parent)
        : QWidget(parent)
        , m_motion(motion)
    {
        const int side = int(chevronSize) + 5;
        setFixedSize(side, side);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        // Moving the origin to the centre and back makes the symbol turn in place: a motion of 0.5
        // gives 45 degrees.
        painter.translate(box.center());
        painter.rotate(90 * m_motion.value());
        painter.translate(-box.center());
        Symbols::draw(painter, box, u"chevron.right", SystemColors::secondaryLabel(), chevronSize);
    }

private:
    const SpringValue& m_motion;
};

// The question's line: the whole of it, empty space included, takes the click.
class QuestionButton final : public QAbstractButton {
public:
    QuestionButton(const QString& text, const SpringValue& motion, QWidget* parent)
        : QAbstractButton(parent)
    {
        // Not painted, as paintEvent is empty; it names the button for screen readers.
        setText(text);
        setCursor(Qt::PointingHandCursor);
        auto* line = new QHBoxLayout(this);
        line->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(text);
        label->setTextFormat(Qt::PlainText);
        label->setFont(SystemFont::ofSize(questionSize, QFont::Medium, parent));
        wrapToWidth(label);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A child takes its parent's foreground role, which for a button is ButtonText.
        label->setForegroundRole(QPalette::WindowText);
        line->addWidget(label, 1);
        line->addWidget(new Chevron(motion, this), 0, Qt::AlignVCenter);
        FocusRing::surround(this, focusRadius);
    }

protected:
    // The label and the chevron draw the line; the focus shows as the kit's ring.
    void paintEvent(QPaintEvent*) override { }
};

} // namespace

QuestionRow::QuestionRow(Question question, Binding<bool> isExpanded, QWidget* parent)
    : QWidget(parent)
    , m_question(std::move(question))
    , m_isExpanded(std::move(isExpanded))
    , m_motion(new SpringValue(rowSpring, m_isExpanded.get() ? 1 : 0, this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(paddingX, paddingY, paddingX, paddingY);
    column->setSpacing(spacing);

    m_button = new QuestionButton(Text::localized(m_question.question), *m_motion, this);
    // Read as a button that opens and closes the answer, with its state.
    Accessibility::setExpandable(m_button, [this] { return m_isExpanded.get(); });
    // Starts equal to the binding, so the first refresh announces nothing unless the state has
    // changed.
    m_shownExpanded = m_isExpanded.get();
    column->addWidget(m_button);

    m_answer = new QLabel(Text::localized(m_question.answer));
    m_answer->setTextFormat(Qt::PlainText);
    m_answer->setFont(SystemFont::ofSize(answerSize, QFont::Normal, this));
    wrapToWidth(m_answer);
    followAppearance(m_answer, QPalette::WindowText, &SystemColors::secondaryLabel);
    m_fade = new QGraphicsOpacityEffect(m_answer);
    m_answer->setGraphicsEffect(m_fade);
    column->addWidget(m_answer);

    // The binding is written first, because refresh takes the new state from it, not from the
    // click.
    connect(m_button, &QAbstractButton::clicked, this, [this] {
        m_isExpanded.set(!m_isExpanded.get());
        refresh(true);
    });
    connect(m_motion, &SpringValue::valueChanged, this, &QuestionRow::showMotion);
    showMotion();
}

void QuestionRow::refresh(bool animated)
{
    m_motion->setTarget(m_isExpanded.get() ? 1 : 0, animated && isVisible());
    // Called even if the spring stays put: a row just opened at 0 must show its answer before the
    // fade begins.
    showMotion();
    // The page refreshes its rows at each change of the search, so only a real change of state is
    // announced.
    if (m_shownExpanded != m_isExpanded.get()) {
        m_shownExpanded = m_isExpanded.get();
        Accessibility::expansionChanged(m_button);
    }
}

void QuestionRow::showMotion()
{
    const double value = m_motion->value();
    const bool open = m_isExpanded.get();
    // A closing answer stays until it has faded out.
    m_answer->setVisible(open || value > 0);
    // A spring value outside the range is cut off: 1.03 gives 1 and -0.02 gives 0.
    m_fade->setOpacity(std::clamp(value, 0.0, 1.0));
    // At full opacity the effect is switched off, so the text is drawn directly rather than
    // through an off-screen image.
    m_fade->setEnabled(value < 1);
    // The chevron reads the motion only while painting; updating the button repaints it as a
    // child.
    m_button->update();
}

} // namespace pelvane
