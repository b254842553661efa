#pragma once

#include "kit/control.h"

class QListWidget;

namespace zan {

/// Two lists, `lstSource` and `lstSelected`, and the buttons that move lines from one to the other.
class MoverLists : public ControlOf<MoverLists> {
public:
    MoverLists(Window& window, const QStringList& offered, const QStringList& selected = {});

    /// In the order of choosing.
    QStringList selected() const;
    /// Offers these lines in sorted order, and empties the chosen list.
    void offer(const QStringList& lines);

private:
    QListWidget* m_source;
    QListWidget* m_selected;
};

} // namespace zan
