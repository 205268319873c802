#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace quillmere {

class AppRouter;
class DeepLinkHandler;

// The first page of every run ("/splash"): a 2.8 s title animation on parchment, then home
// replaces it. While it shows, links the desktop hands over are held by the link handler; the
// last one opens on top of home one frame after the splash ends. No controls of its own.
// Owned by the router view; UI thread.
class SplashScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SplashScreen)

public:
    SplashScreen(DeepLinkHandler& links, AppRouter& router, QWidget* parent = nullptr);
    ~SplashScreen() override;

    // The master timeline; its end replaces the splash with home.
    QVariantAnimation* timeline() const { return m_master; }
    // How much the column is scaled down to fit the page (never up).
    double columnScale() const;
    QSize columnNaturalSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void startGlow();
    void startShimmer();
    void finish();
    void paintIcon(QPainter& p, const QRectF& block) const;
    void paintTitle(QPainter& p, double centreX, double top) const;
    void paintOrnament(QPainter& p, double centreX, double top) const;

    DeepLinkHandler& m_links;
    AppRouter& m_router;
    QVariantAnimation* m_master = nullptr;
    QVariantAnimation* m_glow = nullptr;
    QVariantAnimation* m_shimmer = nullptr;
    QImage m_icon;
    bool m_finished = false;
};

} // namespace quillmere
