#pragma once

#include "payroll/ownlists/condition_builder.h"
#include "payroll/ownlists/definition_builder.h"

#include <QListWidget>

#include <functional>
#include <memory>

namespace zan {
class CompanyScope;
class Database;
class Label;
class Panel;
class Window;
} // namespace zan

// The two pages on which a definition is edited: the tables and fields, and the condition.
namespace zan::ownlists {

class DefinitionPages {
public:
    DefinitionPages(Window& window, const Database& db, CompanyScope& scope, Prompter& prompter);

    void fillEditor(Panel& page);
    void fillConditionPage(Panel& page);

    /// Starts from a stored definition, or from nothing.
    void load(const Zanlst& definition);
    /// After "Kész": the chosen fields come after the others of their table.
    void startCondition(const Zanlst& definition);

    ConditionBuilder* builder() const { return m_builder.get(); }

    /// "Kész" of the editor: the definition to write, or a refusal.
    std::function<void(const EditorChoice&)> onDone;
    std::function<void()> onConditionDone;
    std::function<void()> onReturn;

    EditorChoice choice() const;

private:
    void tablesChosen(QListWidgetItem* clicked);
    void fillFields(QListWidget* list, const QString& table, const QStringList& leaveOut = {});
    void move(QListWidget* from, QListWidget* to, QListWidgetItem* item);
    void showCondition();
    void confirmLink();
    void moveAll(QListWidget* from, QListWidget* to, bool selectedOnly);
    void returnChosen(bool selectedOnly);
    /// A small label that names the entry under the mouse in the list.
    Label& hoverLabel(QListWidget* list, const QString& name);
    /// What a click, or a double click, on a line does, and Enter or Space on the current line.
    void onChoice(QListWidget* list, std::function<void(QListWidgetItem*)> action, bool byClick = false);
    void onRightClick(QListWidget* list, std::function<void(QListWidgetItem*)> action);
    void beginCondition(const Zanlst& definition, std::vector<Operand> operands);
    void showOperands(std::vector<Operand> operands);

    Window& m_window;
    const Database& m_db;
    CompanyScope& m_scope;
    Prompter& m_prompter;
    QListWidget* m_tables;
    QListWidget* m_source;
    QListWidget* m_source2;
    QListWidget* m_selected;
    QListWidget* m_operands;
    QListWidget* m_operations;
    QListWidget* m_comparisons;
    QListWidget* m_links;
    QString m_first;
    QString m_second;
    QString m_firstKey;
    QString m_secondKey;
    QString m_order;

public:
    bool linked = false;
    int linkKind = 1; ///< 1 "1:1", 2 "1:N"
    QString partText;

private:
    std::vector<Operand> m_operandList;
    std::unique_ptr<ConditionBuilder> m_builder;
};

} // namespace zan::ownlists
