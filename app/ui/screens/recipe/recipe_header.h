#pragma once

#include "database/schema_rows.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace quillmere {

class AppContext;
class FileExistsCache;
class HeaderCircleButton;

// The collapsing header of a recipe page: the picture under a dark gradient, the back or close
// button, edit (left out when the recipe is read-only) and the button of the actions menu.
// Without a photo it shows the starter recipe's artwork at its own size, else the recipe's
// tile. The desktop form (wide windows and panes) fades the white title in from half collapse,
// darkening the picture under it as it comes; the touch form turns into a solid bar in the page
// colour over the last 40 % of its collapse. The screen sets its height as the page scrolls;
// the header keeps no other state. Owned by the recipe screen; GUI thread.
class RecipeHeader final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeHeader)

public:
    enum class Form { desktop, touch };
    // What fills the header, in the order it is chosen.
    enum class Picture { server, file, builtIn, tile };

    struct Actions {
        std::function<void()> back;
        std::function<void()> edit;
        std::function<void(QWidget* anchor)> openMenu;
    };

    RecipeHeader(AppContext& context, const Recipe& recipe, Form form, double expandedHeight, bool embedded,
        bool readOnly, Actions actions, QWidget* parent = nullptr);

    static Picture pictureFor(const Recipe& recipe, FileExistsCache& files);

    void setCurrentHeight(double height);
    double currentHeight() const { return m_height; }
    double expandedHeight() const { return m_expanded; }
    Form form() const { return m_form; }
    Picture picture() const { return m_picture; }
    // 0 expanded to 1 collapsed, by the form's own rule.
    double collapse() const;
    double titleOpacity() const;
    // The touch form's page-colour fraction; 0 in the desktop form.
    double solidFraction() const;
    bool showsDivider() const { return m_form == Form::touch && solidFraction() > 0.98; }
    const QString& displayTitle() const { return m_title; }
    HeaderCircleButton* leadingButton() const { return m_leading; }
    // Null when the recipe is read-only.
    HeaderCircleButton* editButton() const { return m_edit; }
    HeaderCircleButton* moreButton() const { return m_more; }
    QWidget* pictureView() const { return m_pictureView; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Overlay;
    QWidget* makePicture(AppContext& context, const Recipe& recipe);
    void place();

    Form m_form = Form::desktop;
    double m_expanded = 0;
    double m_height = 0;
    Picture m_picture = Picture::tile;
    QString m_title;
    QString m_tag;
    QString m_localFile;
    AppContext* m_context = nullptr;
    QWidget* m_pictureView = nullptr;
    Overlay* m_overlay = nullptr;
    HeaderCircleButton* m_leading = nullptr;
    HeaderCircleButton* m_edit = nullptr;
    HeaderCircleButton* m_more = nullptr;
};

} // namespace quillmere
