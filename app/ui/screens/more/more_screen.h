#pragma once

#include <QWidget>

#include <vector>

class QHBoxLayout;

namespace quillmere {

class AppContext;
class ElidedLabel;
class MoreProfileHeader;
class TouchRow;

// The page of "/more", the last phone tab: the profile with the sign-in entry, the library
// lists with their counts, the ways to add recipes, sharing and family, settings and help, and
// the app's version. Holds no data of its own: counts follow the library live. Entries whose
// page or dialog is not part of the app yet are shown disabled with the reason. Owned by the
// router view; UI thread.
class MoreScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MoreScreen)

public:
    // The library rows, in order.
    enum LibraryRow { AllRecipes, Favorites, Cookbooks };

    explicit MoreScreen(AppContext& context, QWidget* parent = nullptr);

    MoreProfileHeader* profile() const { return m_profile; }
    // Every row in page order.
    const std::vector<TouchRow*>& rows() const { return m_rows; }
    TouchRow* rowTitled(const QString& title) const;
    // The count shown on a library row, or none when it has no pill.
    std::optional<int> count(LibraryRow row) const;
    QString versionText() const;

private:
    TouchRow* addRow(std::vector<QWidget*>& group, const QString& icon, const QString& title, const QString& subtitle,
        bool chevron, std::function<void()> action, const QString& unavailable = {});
    void refreshCounts();
    void push(const QString& location);

    AppContext& m_context;
    MoreProfileHeader* m_profile = nullptr;
    std::vector<TouchRow*> m_rows;
    QHBoxLayout* m_countSlots[3] = {nullptr, nullptr, nullptr};
    std::optional<int> m_counts[3];
    ElidedLabel* m_version = nullptr;
};

} // namespace quillmere
