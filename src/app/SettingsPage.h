#pragma once

#include "widgets/kit/Binding.h"
#include "widgets/kit/PopoutSwitch.h"

#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QVBoxLayout;

namespace pelvane {

// One group of a settings page: an optional header, a rounded box whose rows are divided by thin
// lines, and an optional footer under it in the secondary colour.
class SettingsSection final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsSection(const QString& header = {}, QWidget* parent = nullptr);

    // Adds a row at the end of the box.
    void addRow(QWidget* row);
    // Shows or hides a row added before, with the line above it.
    static void setRowShown(QWidget* row, bool shown);
    // Adds a widget under the box, before the footer (buttons that act on the rows).
    void addBelow(QWidget* widget);
    // Adds a row with `label` at the leading edge and `control` at the trailing edge; the control
    // takes the label as its accessible name when it has none. Returns the row.
    QWidget* addLabeledRow(const QString& label, QWidget* control);

    // The thin line between two rows of a box.
    static QFrame* divider();

    // The footer, made on first use; it wraps and shows its text plainly.
    QLabel* footer();
    QLabel* header() const { return m_header; }
    // The rounded box holding the rows, hidden while there is none.
    QWidget* box() const { return m_box; }

private:
    QLabel* m_header = nullptr;
    QWidget* m_box;
    QVBoxLayout* m_rows;
    QLabel* m_footer = nullptr;
};

// The frame of the General, Appearance, Docks and Backup tabs: sections one under the other in a
// form tinted with the brand colour, exactly 640 wide and as high as its content, but at least 460.
class SettingsPage final : public QWidget {
    Q_OBJECT
public:
    static constexpr int pageWidth = 640;
    static constexpr int minimumPageHeight = 460;

    explicit SettingsPage(QWidget* parent = nullptr);

    SettingsSection* addSection(const QString& header = {});

    QSize sizeHint() const override;

private:
    QVBoxLayout* m_sections;
};

// The switch of a settings row: the kit's switch, dimmed while it is disabled.
class SettingsSwitch final : public PopoutSwitch {
    Q_OBJECT
public:
    static constexpr qreal disabledOpacity = 0.4;

    explicit SettingsSwitch(Binding<bool> isOn, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
};

// Makes a label wrap its lines to whatever width its layout gives it, its own text's width aside, and
// ask for the height those lines need.
void wrapToWidth(QLabel* label);

// A text in the secondary colour, shown as plain text.
QLabel* secondaryLabel(const QString& text, QWidget* parent = nullptr);

} // namespace pelvane
