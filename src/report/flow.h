#pragma once

#include "report/document.h"

#include <functional>
#include <memory>

namespace zan::report {

/// Where drawings go, one below the other.
class Flow {
public:
    virtual ~Flow() = default;

    virtual void add(Drawing drawing, bool keepWithNext) = 0;
    /// Empty space, which a page does not begin with if the one before it ran full.
    virtual void addGap(float height) = 0;
    /// A drawing at a distance from the top of the paper, outside the flow.
    virtual void addFixed(const Drawing& drawing, float y) = 0;

    virtual void breakPage(bool /*restartNumbering*/) {}
    /// Places what still waits for something to stay together with.
    virtual void settle() {}
    /// A head that every further page begins with, until it is popped.
    virtual void pushHead(const Drawing&) {}
    virtual void popHead() {}
};

/// Collects everything into one drawing: the inside of a box, or a page's head.
class Stack final : public Flow {
public:
    void add(Drawing added, bool) override { drawing.append(added); }
    void addGap(float height) override { drawing.height += height; }
    void addFixed(const Drawing& added, float y) override { fixed.overlay(added, y); }

    Drawing drawing;
    Drawing fixed;
};

/// Breaks the flow into the pages of a document.
class Paginator final : public Flow {
public:
    struct Furniture {
        Stack head;
        Stack foot;
    };

    /// `furnish` is called as each page begins, with its number; `pageDone` when the document has a page more.
    /// Given `takePage`, each page is handed over as soon as nothing on it can change, and the document keeps only
    /// an empty page in its place.
    Paginator(Document& document, std::function<Furniture(int)> furnish, std::function<void()> pageDone,
              std::function<void(const Page&)> takePage = {});

    void add(Drawing drawing, bool keepWithNext) override;
    void addGap(float height) override;
    void addFixed(const Drawing& drawing, float y) override;
    void breakPage(bool restartNumbering) override;
    void settle() override;
    void pushHead(const Drawing& head) override;
    void popHead() override { m_heads.pop_back(); }

    /// Lets every page go as soon as it is closed, whether or not its number of pages is known: only the numbers stay.
    void countOnly() { m_counting = true; }
    /// The number of pages that each page counts with, known from an earlier count.
    void setTotals(std::vector<int> totals) { m_totals = std::move(totals); }

    /// Closes the last page. A document has at least one.
    void finish();

private:
    struct Waiting {
        Drawing drawing;
        bool isGap;
        std::shared_ptr<const Drawing> heads; ///< Those in force when it was added.
    };

    void openPage(const Drawing* heads);
    void closePage();
    void closeNumbering();
    void handOver();
    void place(Waiting& piece);
    bool fits(float height) const;
    std::shared_ptr<const Drawing> heads() const { return m_heads.empty() ? nullptr : m_heads.back(); }

    Document& m_document;
    std::function<Furniture(int)> m_furnish;
    std::function<void()> m_pageDone;
    std::function<void(const Page&)> m_takePage;
    std::size_t m_handedOver = 0;
    bool m_counting = false;
    std::vector<int> m_totals;
    std::vector<Waiting> m_waiting;
    std::vector<std::shared_ptr<const Drawing>> m_heads; ///< Each holds those before it too.
    std::size_t m_firstNumbered = 0;

    // The open page. Its height is how far it is filled.
    std::optional<Drawing> m_page;
    float m_bodyEnd = 0;
    bool m_hasBody = false;
    bool m_afterOverflow = false;
};

} // namespace zan::report
