#pragma once

#include "database/schema_rows.h"

#include "ui/shell/sidebar_button.h"
#include <QList>

#include <functional>
#include <optional>

namespace quillmere {

class AppContext;
class NetworkImageView;

// A cookbook's picture as a small rounded square: the file when the context's file cache says
// it exists (decoded on a worker at 96 px high), else the cookbook placeholder, which also
// stands in when the file cannot be read. Owned by its parent; GUI thread.
class CookbookThumb final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookbookThumb)

public:
    static constexpr int kDecodeHeight = 96;

    CookbookThumb(AppContext& context, const Cookbook& cookbook, int edge, QWidget* parent = nullptr);
    // True when no picture file is tried (no path, or the file is missing or empty).
    bool showsPlaceholder() const { return m_picture == nullptr; }
    NetworkImageView* picture() const { return m_picture; }

private:
    NetworkImageView* m_picture = nullptr;
};

// The current cookbook among the list: the first with the selected id, or none.
const Cookbook* currentCookbook(const QList<Cookbook>& cookbooks, const std::optional<QString>& selectedId);

// The anchor of the cookbook menu at the top of the sidebar: the current cookbook's picture and
// name (the app's name and icon when none matches) and an up-down chevron; the picture alone
// while collapsed. A press asks for the menu. Owned by the sidebar header; GUI thread.
class CookbookSwitcher final : public SidebarButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookbookSwitcher)

public:
    static constexpr int kTooltipWaitMs = 600;

    CookbookSwitcher(AppContext& context, std::function<void(QWidget* anchor)> onOpenMenu, QWidget* parent = nullptr);

    void setCookbooks(const QList<Cookbook>& cookbooks, const std::optional<QString>& selectedId);
    void setCollapsed(bool collapsed);
    // The name shown: the current cookbook's, or the app's name.
    QString currentName() const { return m_name; }
    bool showsAppIcon() const { return m_showsAppIcon; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildPicture();

    AppContext& m_context;
    QList<Cookbook> m_cookbooks;
    std::optional<QString> m_selectedId;
    QString m_name;
    bool m_collapsed = false;
    bool m_showsAppIcon = true;
    QWidget* m_picture = nullptr;
    QString m_pictureKey; // edge, cookbook, picture path and edit time it was made for
};

} // namespace quillmere
