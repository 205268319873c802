#pragma once

#include "ui/screens/settings/settings_entry_table.h"
#include "ui/widgets/row_card_paint.h"

#include <QWidget>

#include <map>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace quillmere {

class GroupLabel;

// One section of the settings list: its header and a card of its rows. The touch look is the
// touch lists' group (label above, rounded card on the canvas); the wide look has a small
// capitalised header with the section icon and a card on the surface colour. Rows that the
// search hides take no room and no divider; with none left the whole section hides. Takes over
// the rows. Owned by its layout; UI thread.
class SettingsSectionView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsSectionView)

public:
    enum class Look { Touch, Wide };

    SettingsSectionView(Look look, const QString& icon, const QString& title, const std::vector<QWidget*>& rows,
        QWidget* parent = nullptr);

    QString title() const { return m_title; }
    void setHeaderShown(bool shown);
    bool isHeaderShown() const;
    // Hides the section when none of its rows is shown.
    void refreshVisibility();
    const std::vector<QWidget*>& rows() const { return m_rows; }
    QWidget* card() const { return m_card; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RowCardLook look() const;
    double radius() const;

    Look m_look;
    QString m_title;
    std::vector<QWidget*> m_rows;
    QWidget* m_header = nullptr;
    QWidget* m_card = nullptr;
    QWidget* m_border = nullptr;
};

// The rows and sections of one layout of the settings list, by id.
struct SettingsRowViews {
    std::map<SettingsSectionId, SettingsSectionView*> sections;
    std::map<SettingsEntryId, QWidget*> rows;

    // Shows the rows and sections the query left and hides the others.
    void show(const QList<VisibleSettingsSection>& visible) const;
};

} // namespace quillmere
