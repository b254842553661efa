#!/usr/bin/env python3
"""generate_rows.py SCHEMA_FOLDER ROWS_FOLDER SHARE_FOLDER

Makes, from each schema/<table>.table, the C++ row type with its catalogue entry and the structure file <table>.ext.
The format is described in schema/README.md.
"""

import json
import re
import sys
import unicodedata
from dataclasses import dataclass, field
from pathlib import Path

# Type letter: C++ type, FieldType, letter in a structure file, (width, decimals) where the type fixes them.
TYPES = {
    "C": ("QString", "Text", "C", None),
    "M": ("QString", "Memo", "M", (4, 0)),
    "N": ("Number", "Number", "N", None),
    "I": ("int", "Number", "N", None),
    "Y": ("Number", "Currency", "Y", (8, 4)),
    "D": ("Date", "Date", "D", (8, 0)),
    "L": ("bool", "Logical", "L", (1, 0)),
}
INITIALIZERS = {"int": " = 0", "bool": " = false"}
ATTRIBUTES = {"comment", "mask", "default", "since", "optional", "rule", "message"}
CAPTION_WIDTH = 48
BANNER = "// Generated from schema/{}.table. Do not edit.\n"


@dataclass
class Column:
    name: str
    letter: str
    width: int
    decimals: int
    caption: str
    attributes: dict

    @property
    def member(self):
        return unicodedata.normalize("NFD", self.name).encode("ascii", "ignore").decode()


@dataclass
class Table:
    name: str = ""
    caption: str = ""
    since: int = 0
    flags: set = field(default_factory=set)
    columns: list = field(default_factory=list)
    tags: list = field(default_factory=list)
    relations: list = field(default_factory=list)

    @property
    def struct(self):
        return self.name.capitalize()

    def known(self, names):
        for name in names:
            if all(column.name != name for column in self.columns):
                raise ValueError(f"no column {name}")
        return names


def words_of(line):
    words = []
    for word in re.findall(r'(?:"(?:[^"]|"")*"|[^\s"])+', line):
        if word.startswith("#"):
            break
        words.append(word)
    return words


def unquoted(word):
    return word[1:-1].replace('""', '"') if word.startswith('"') else word


def parse_column(name, type_word, caption, *rest):
    match = re.fullmatch(r"([CMNIYDL])(?:\((\d+)(?:,(\d+))?\))?", type_word)
    if not match or not (match[2] or TYPES[match[1]][3]):
        raise ValueError(f"bad type {type_word}")
    width, decimals = TYPES[match[1]][3] or (int(match[2]), int(match[3] or 0))
    attributes = {key: unquoted(value) for key, _, value in (word.partition("=") for word in rest)}
    if unknown := set(attributes) - ATTRIBUTES:
        raise ValueError(f"unknown attribute {unknown.pop()}")
    if len(name) > 10 or len(unquoted(caption)) > CAPTION_WIDTH:
        raise ValueError(f"the name or the caption of {name} is too long for a structure file")
    return Column(name, match[1], width, decimals, unquoted(caption), attributes)


def parse_line(table, words):
    match words:
        case ["table", name, caption]:
            table.name, table.caption = name, unquoted(caption)
        case ["registry" | "optional" as flag]:
            table.flags.add(flag)
        case ["since", year]:
            table.since = int(year)
        case ["tag", name, *columns, "unique"]:
            table.tags.append((name, table.known(columns), True, True))
        case ["tag", name, *columns, "noindex"]:
            table.tags.append((name, table.known(columns), False, False))
        case ["tag", name, *columns]:
            table.tags.append((name, table.known(columns), False, True))
        case ["relation", column, "->", target]:
            parent, parent_column = target.split(".")
            table.relations.append((table.known([column])[0], parent, parent_column))
        case [_, _, _, *_]:
            table.columns.append(parse_column(*words))
        case [_, *_]:
            raise ValueError("not understood")


def parse_table(path):
    table = Table()
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        try:
            parse_line(table, words_of(line))
        except ValueError as error:
            sys.exit(f"{path}:{number}: {error}")
    if table.name != path.stem:
        sys.exit(f"{path}: the table must bear the name of its file")
    return table


def literal(value):
    return json.dumps(value, ensure_ascii=False)


def header(table):
    members = ""
    for column in table.columns:
        cpp_type = TYPES[column.letter][0]
        members += f"    {cpp_type} {column.member}{INITIALIZERS.get(cpp_type, '')}; ///< {column.caption}\n"
    name = table.struct
    return f"""{BANNER.format(table.name)}#pragma once

#include "store/row.h"

namespace zan {{

/// {table.caption}
struct {name} final : Row {{
{members}
    {name}();
    {name}(const {name}&);
    {name}({name}&&) noexcept;
    {name}& operator=(const {name}&);
    {name}& operator=({name}&&) noexcept;
    ~{name}() override;

    static const RowType& rowType();
    const RowType& type() const override;
}};

}} // namespace zan
"""


def column_entry(table, column):
    cpp_type, field_type, _, _ = TYPES[column.letter]
    get = column.attributes.get
    texts = [column.caption] + [get(key, "") for key in ("comment", "mask", "default", "rule", "message")]
    return (f"    {{{literal(column.name)}, FieldType::{field_type}, {column.width}, {column.decimals}, "
            f"{', '.join(map(literal, texts))}, {get('since', 0)}, {literal('optional' in column.attributes)}, "
            f"storageOf<{cpp_type}>, offsetof({table.struct}, {column.member})}},\n")


def source(table):
    name = table.struct
    tags = ", ".join(f"{{{literal(tag)}, {{{', '.join(map(literal, columns))}}}, "
                     f"{literal(unique)}, {literal(indexed)}}}" for tag, columns, unique, indexed in table.tags)
    relations = ", ".join(f"{{{', '.join(map(literal, relation))}}}" for relation in table.relations)
    return f"""{BANNER.format(table.name)}#include "rows/{table.name}.h"

#include "store/row_definition.h"

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace zan {{

static constexpr ColumnDefinition columns[] = {{
{"".join(column_entry(table, column) for column in table.columns)}}};

{name}::{name}() = default;
{name}::{name}(const {name}&) = default;
{name}::{name}({name}&&) noexcept = default;
{name}& {name}::operator=(const {name}&) = default;
{name}& {name}::operator=({name}&&) noexcept = default;
{name}::~{name}() = default;

const RowType& {name}::rowType()
{{
    static const RowType type = defineRowType<{name}>(
        {{.name = {literal(table.name)}, .caption = {literal(table.caption)}, .tags = {{{tags}}},
         .relations = {{{relations}}}, .since = {table.since}, .optional = {literal("optional" in table.flags)},
         .inRegistry = {literal("registry" in table.flags)}}},
        columns);
    return type;
}}

const RowType& {name}::type() const
{{
    return rowType();
}}

}} // namespace zan
"""


def all_tables(tables):
    includes = "".join(f'#include "rows/{table.name}.h"\n' for table in tables)
    entries = "".join(f"        &{table.struct}::rowType(),\n" for table in tables)
    return f"""{BANNER.format("*")}{includes}
namespace zan {{

const std::vector<const RowType*>& allRowTypes()
{{
    static const std::vector<const RowType*> types = {{
{entries}    }};
    return types;
}}

}} // namespace zan
"""


def structure_file(table):
    return "".join(f"{column.name.upper():10}{TYPES[column.letter][2]}{column.width:3}{column.decimals:3}"
                   f"{column.caption:{CAPTION_WIDTH}}{column.attributes.get('comment', ''):1}\r\n"
                   for column in table.columns if "optional" not in column.attributes)


def write_if_changed(path, content):
    """An untouched file makes nothing compile again."""
    path.parent.mkdir(parents=True, exist_ok=True)
    if not path.exists() or path.read_bytes() != content:
        path.write_bytes(content)


def main(schema, rows, share):
    tables = [parse_table(path) for path in sorted(schema.glob("*.table"))]
    for table in tables:
        write_if_changed(rows / f"{table.name}.h", header(table).encode())
        write_if_changed(rows / f"{table.name}.cpp", source(table).encode())
        if not table.flags:
            write_if_changed(share / f"{table.name}.ext", structure_file(table).encode("cp1250"))
    write_if_changed(rows / "all_tables.cpp", all_tables(tables).encode())


if __name__ == "__main__":
    main(*map(Path, sys.argv[1:]))
