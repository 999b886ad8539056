#pragma once

#include <QLabel>

#include <functional>

// A caption that names something from outside (a source group's name in a
// field's caption, "Delay SUB left (rel.):"): the name shows whole where
// the label has the room, cut with "…" to that room where it has not, the
// whole caption in its tooltip where it shows cut. It asks for the caption
// with the name up to UiUtilities::CaptionNameCharacters of the font's
// average width and narrows to the least characters where its row is
// short, so that a long name never widens the page, and two captions of
// one row still tell their names apart at a wide window.
class CaptionLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CaptionLabel(QWidget* parent = nullptr);

    // The caption of name, as text makes it of the name as shown.
    void SetNamedCaption(const QString& name, std::function<QString(const QString&)> text);
    // The characters of the name the label keeps at least where its room
    // is short.
    void SetLeastCharacters(int characters);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The caption with the name cut to room pixels.
    QString CaptionWithin(int room) const;
    // The caption's width with its name cut to characters of the font's
    // average width, the label's frame and padding with it.
    int WidthWith(int characters) const;
    int WidthBesideText() const;
    int TextWidth(const QString& text) const;
    void Fit();

    QString m_name;
    std::function<QString(const QString&)> m_text;
    int m_leastCharacters = 4;
};
