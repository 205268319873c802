#pragma once

#include <QWidget>

class QVBoxLayout;

namespace quillmere {

class PageHeader;
class RecipeStreamBody;
class RecipeStreamScreen;

// The favourites or recently viewed page from 900 px of window: the page header (the
// favourites count under its title once the stream has a value; a back button on the recent
// page when it was pushed) over the body, where a failed stream shows the empty state. Owned by
// its screen; UI thread.
class RecipeStreamDesktopView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeStreamDesktopView)

public:
    RecipeStreamDesktopView(RecipeStreamScreen& screen, QWidget* parent = nullptr);

    void refresh();

    PageHeader* header() const { return m_header; }
    RecipeStreamBody* body() const { return m_body; }

private:
    QString subtitle() const;
    void placeHeader();

    RecipeStreamScreen& m_screen;
    QVBoxLayout* m_column = nullptr;
    PageHeader* m_header = nullptr;
    RecipeStreamBody* m_body = nullptr;
};

} // namespace quillmere
