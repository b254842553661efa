#pragma once

#include "kit/picbtns.h"
#include "kit/racs.h"
#include "kit/stored_rows.h"

namespace zan {

/// A window over tables of the company, with the button bar, the edit gate and one edit buffer (docs/forms.md).
/// The bar's operations are virtual: an override does its own part and calls the base for the rest.
class DataForm : public Window {
public:
    DataForm(const WindowContext& context, Database& db, const QString& name, const QString& title);
    ~DataForm() override;

    Database& db() const { return m_buffer.db(); }
    EditBuffer& buffer() { return m_buffer; }
    const EditBuffer& buffer() const { return m_buffer; }
    Picbtns& picbtns() { return m_bar; }

    // Lists. They are read when the form opens; call reload() on one that the constructor needs.

    /// A list of `R` from a query. The first one made is the bar's main list.
    template <class R>
    Rows<R>& rows(typename Rows<R>::Source query)
    {
        auto& made = make<Rows<R>>(m_buffer, std::move(query));
        if (!m_main)
            setMainRows(made);
        return made;
    }
    /// The whole table in stored order.
    template <class R>
    Rows<R>& rows()
    {
        return rows<R>([this] { return db().from<R>(); });
    }
    /// The list that the bar moves in, searches and filters. It stays on its row in edit mode.
    void setMainRows(RowSource& rows);
    RowSource& mainRows() const;
    /// Null when the main list is not a table's.
    StoredRows* mainStoredRows() const { return dynamic_cast<StoredRows*>(m_main); }
    /// The list that "Új", "Módosít" and "Töröl" work on: the main list, unless overridden.
    virtual RowSource& editedRows() const { return mainRows(); }
    /// Reads every list again, each staying on its row.
    void reloadAll();

    // Drop-down lists over tables

    /// The items of the dictionary that the column's comment names, or of the given one.
    Combo& szotar(Binding binding, const QString& dictionary = {});
    /// The payment titles.
    Combo& szojog(Binding binding);
    /// Offers only titles with the tax type and the contribution flags of the present one.
    Combo& szojogszurt(Binding binding);
    Combo& lookupCombo(Binding binding, std::function<Selection()> rows, ColumnRef shown, ColumnRef stored);
    Combo& distinctValuesCombo(ColumnRef column);

    // Edit mode

    bool isEditing() const override { return m_editing; }
    bool isAdding() const { return m_adding; }
    /// As pressing "Módosít" does.
    bool beginEditing() override;

    virtual bool mayAdd() const { return true; }
    virtual bool mayEdit() const { return editedRows().hasRow(); }
    virtual bool mayDelete() const { return editedRows().hasRow(); }

    virtual void add();
    virtual void edit();
    /// The required fields, checkSave(), store(), and out of edit mode. False, and still editing, when refused.
    virtual bool save();
    virtual void cancel();
    /// Asks confirmRemove(), marks the current row and stores.
    virtual void remove();
    virtual void print() {}
    virtual void find();
    virtual void showAll();

    /// Stores the buffer in one transaction and reads the lists again (`UpdateRows`). It tells a refusal, and then
    /// leaves the changes pending. `alongside` writes, last and in the same transaction, what goes with the rows.
    bool store(const std::function<void()>& alongside = {});
    /// Out of edit mode: stores what is pending, or takes it back when that fails.
    bool storeOrDiscard();

    void setVisible(bool visible) override;

protected:
    /// Before the transaction, so it may ask questions. A refusal without a text is silent.
    virtual Verdict checkSave() { return {}; }
    /// Inside the transaction, before and after the rows are written: no questions here.
    virtual Verdict beforeStore() { return {}; }
    /// Inside the transaction and before beforeStore(): takes in the rows that someone else stored meanwhile where
    /// this form has a new one. Its refusal leaves what it changed pending, so that saving again goes through.
    virtual Verdict adoptStored() { return {}; }
    virtual Verdict afterStore() { return {}; }
    virtual void editEnded(bool /*saved*/) {}
    virtual bool confirmRemove();
    /// Puts the focus where typing begins.
    virtual void focusEditing() { focusFirstIn(body().widget()); }

    /// For an add() or edit() that does not call the base.
    void enterEditMode(bool adding);

    bool mayClose() override;
    void gridLeft() override;
    void returned() override;
    void focusStart() override;

private:
    void leaveEditMode(bool saved);
    Verdict checkRequiredFields() const;
    void catchUp();

    EditBuffer m_buffer;
    RowSource* m_main = nullptr;
    qint64 m_readAt = 0;
    bool m_editing = false;
    bool m_adding = false;
    bool m_prepared = false;
    Picbtns m_bar;
};

} // namespace zan
