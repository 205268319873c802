#pragma once

#include "ui/widgets/painted_button.h"

namespace quillmere {

class NetworkImageCache;
class NetworkImageView;
class ProgressRing;

// The round profile picture of the account page with its camera badge: a progress ring while
// busy, else the picture at its address clipped to the circle, with the letter avatar under it
// (so a picture that fails or is still loading shows the letter), else the letter alone. A tap
// runs the action except while busy. Owned by the profile header; GUI thread.
class ProfileAvatar final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProfileAvatar)

public:
    static constexpr int kSize = 96;

    ProfileAvatar(NetworkImageCache& pictures, std::function<void()> action, QWidget* parent = nullptr);

    // An empty link shows the letter alone.
    void setPicture(const QString& link);
    void setLetter(const QString& letter);
    void setBusy(bool busy);

    bool isBusy() const { return m_busy; }
    QString letter() const { return m_letter; }
    // Null without a link.
    NetworkImageView* picture() const { return m_picture; }
    // Whether the letter is what the circle shows: not busy, and no picture drawn over it.
    bool showsLetter() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NetworkImageCache& m_pictures;
    NetworkImageView* m_picture = nullptr;
    ProgressRing* m_ring = nullptr;
    QString m_letter;
    bool m_busy = false;
};

} // namespace quillmere
