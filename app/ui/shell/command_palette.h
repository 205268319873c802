#pragma once

#include "services/palette/palette_ranking.h"
#include "ui/shell/palette_commands.h"

#include <QPointer>

#include <qcoro/qcorotask.h>
#include <QWidget>


class QLineEdit;
class QScrollArea;
class QVariantAnimation;

namespace quillmere {

class AppContext;
class PaletteList;
class ShellCommands;
struct Recipe;

// The keyboard-first overlay that finds places, actions and recipes: a search field over a ranked
// list. It reads the library once when it opens (through the recipe DAO) and follows the recently
// viewed recipes while open. The ranking is plain code in services/palette; this widget only maps
// its rows to texts and actions. Arrows move the selection (wrapping), Enter runs the row, Escape
// or a press outside closes; focus goes back to where it was. Made by the root view each time the
// palette opens, as a child of its backdrop; UI thread.
class CommandPalette final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommandPalette)

public:
    static constexpr int kTopOffset = 96;
    static constexpr int kMaxWidth = 640;

    // Puts the backdrop over `host` and the palette on it; returns the backdrop, which owns both.
    static QWidget* open(QWidget* host, AppContext& context, ShellCommands& commands);

    CommandPalette(AppContext& context, ShellCommands& commands, QWidget* backdrop);
    ~CommandPalette() override;

    QLineEdit* field() const { return m_field; }
    PaletteList* list() const { return m_list; }
    const QList<PaletteItem>& rows() const;
    int selected() const;
    // Whether the library read that the palette started when it opened has finished.
    bool libraryLoaded() const { return m_libraryLoaded; }
    QScrollArea* scrollArea() const { return m_scroll; }
    // The glide that brings the selected row about three rows below the top after an arrow key.
    QVariantAnimation* scrollAnimation() const { return m_scrollAnimation; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void close();
    void rebuild();
    void moveSelection(int delta);
    void runSelected();
    void run(int index);
    void place();
    void scrollToSelected();
    void glideToSelected();
    QCoro::Task<> loadLibrary();

    AppContext& m_context;
    ShellCommands& m_commands;
    QPointer<QWidget> m_returnFocus;
    QLineEdit* m_field = nullptr;
    QScrollArea* m_scroll = nullptr;
    PaletteList* m_list = nullptr;
    QWidget* m_footer = nullptr;
    QVariantAnimation* m_scrollAnimation = nullptr;
    QString m_query;
    int m_selected = 0;
    QList<QString> m_recipeIds;
    QList<QString> m_recipeTitles;
    RecipeTitleIndex m_recipeIndex;
    bool m_libraryLoaded = false;
};

} // namespace quillmere
