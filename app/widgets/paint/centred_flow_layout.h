#pragma once

#include <QLayout>
#include <QList>

namespace dovrinel {

// A row of widgets centred on each line that wraps onto further lines when the width runs
// out; the lines follow the reading direction. A hidden widget whose size policy retains its
// size when hidden keeps its place in the row.
class CentredFlowLayout : public QLayout {
public:
    explicit CentredFlowLayout(QWidget* parent = nullptr, int spacing = 6);
    ~CentredFlowLayout() override;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in `rect` (or only measures); returns the height used.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> items_;
    int gap_;
};

}  // namespace dovrinel
