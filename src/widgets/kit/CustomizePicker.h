#pragma once

#include "widgets/kit/Binding.h"
#include "widgets/kit/CustomizeRow.h"
#include "widgets/kit/ValueChoice.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QActionGroup;
class QToolButton;

namespace pelvane {

// The part of a picker row that does not depend on the value type: a menu button at its own size
// listing the titles, which shows the chosen one and marks it in its menu.
class CustomizePickerBase : public CustomizeRow {
    Q_OBJECT
public:
    // Added to the button's width, so its title keeps clear of its arrow.
    static constexpr int arrowGap = 8;

    QToolButton* button() const;
    // The entries' titles in menu order.
    const QStringList& titles() const { return m_titles; }
    // The title the button shows; empty when the bound value is in no option.
    QString shownTitle() const;
    // Reads the bound value again and shows its title (nothing when it is in no option).
    void refresh();
    // New titles for the same options in the same order, for options named by other settings.
    void setTitles(const QStringList& titles);

protected:
    CustomizePickerBase(const QString& label, const QStringList& titles, QWidget* parent);
    // Lists other entries in the menu, for options that change while the row is shown.
    void replaceTitles(const QStringList& titles);

    virtual std::optional<qsizetype> selectedIndex() const = 0;
    virtual void choose(qsizetype index) = 0;

private:
    void fillMenu();

    QStringList m_titles;
    QActionGroup* m_marks = nullptr;
};

// A settings row whose control is a pop-up menu choosing one value of a list. Titles are
// shown as given; choosing an entry only sets the binding.
template <typename T> class CustomizePicker final : public CustomizePickerBase {
public:
    using Option = typename ValueChoice<T>::Option;

    CustomizePicker(
        const QString& label, QList<Option> options, Binding<T> selection, QWidget* parent = nullptr)
        : CustomizePickerBase(label, ValueChoice<T> {options, {}}.titles(), parent)
        , m_choice {std::move(options), std::move(selection)}
    {
        refresh();
    }

    // Replaces the options; the entries follow and the bound value is shown again.
    void setOptions(QList<Option> options)
    {
        m_choice.options = std::move(options);
        replaceTitles(m_choice.titles());
    }
    const QList<Option>& options() const { return m_choice.options; }

protected:
    std::optional<qsizetype> selectedIndex() const override { return m_choice.selectedIndex(); }
    void choose(qsizetype index) override { m_choice.choose(index); }

private:
    ValueChoice<T> m_choice;
};

} // namespace pelvane
