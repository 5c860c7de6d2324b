#pragma once

#include "core/help/Question.h"
#include "widgets/kit/Binding.h"

#include <QWidget>

class QAbstractButton;
class QGraphicsOpacityEffect;
class QLabel;

namespace pelvane {

class SpringValue;

// One question of the Help tab: the question with a chevron, and under it, while the row is open,
// the answer. A click flips the bound open state; the chevron turns a quarter and the answer fades
// on a spring. Whether it is open is kept by the page, never here.
class QuestionRow final : public QWidget {
    Q_OBJECT
public:
    QuestionRow(Question question, Binding<bool> isExpanded, QWidget* parent = nullptr);

    const Question& question() const { return m_question; }
    bool isExpanded() const { return m_isExpanded.get(); }
    // Shows the bound state again; along the spring when `animated`, at once otherwise.
    void refresh(bool animated);

    QAbstractButton* button() const { return m_button; }
    QLabel* answerLabel() const { return m_answer; }
    // 0 closed, 1 open, as drawn now.
    SpringValue& motion() const { return *m_motion; }

private:
    void showMotion();

    Question m_question;
    Binding<bool> m_isExpanded;
    QAbstractButton* m_button;
    QLabel* m_answer;
    QGraphicsOpacityEffect* m_fade;
    SpringValue* m_motion;
    // The state screen readers were last told of.
    bool m_shownExpanded = false;
};

} // namespace pelvane
