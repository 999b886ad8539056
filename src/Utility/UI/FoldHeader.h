#pragma once

#include <QObject>

#include <functional>

class QWidget;

// A header whose click shows or hides the part below it, reached by keys
// as a button is: it takes the focus by Tab, shows it (its style sheet's
// "foldHeader" rules) and folds by Space or Return as by a click.
class FoldHeader : public QObject
{
    Q_OBJECT

public:
    // Makes header such a header; fold is called at each click or key.
    static void Make(QWidget* header, std::function<void()> fold);
    // Whether a header made so folds now: one that does not is a caption.
    static void SetFolds(QWidget* header, bool folds);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FoldHeader(QWidget* header, std::function<void()> fold);
    std::function<void()> m_fold;
};
