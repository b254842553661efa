#!/usr/bin/env python3
"""list_countries.py ISO_CODES_PREFIX OUTPUT

Writes the two-letter country codes of the iso-codes package, with their Hungarian names, as a text table."""

import gettext
import json
import sys
import unicodedata
from pathlib import Path


def in_code_page(text):
    """Drops the accents that code page 1250 lacks, as in São Tomé."""
    return "".join(c if c.encode("cp1250", "ignore") else unicodedata.normalize("NFKD", c)[0] for c in text)


def main(prefix, output):
    share = Path(prefix) / "share"
    countries = json.loads((share / "iso-codes/json/iso_3166-1.json").read_text("utf-8"))["3166-1"]
    # Slim systems leave the translations out; English names are better than no list.
    hungarian = gettext.translation("iso_3166-1", share / "locale", ["hu"], fallback=True)
    lines = sorted(f"{c['alpha_2']} | {in_code_page(hungarian.gettext(c['name']))}" for c in countries)
    Path(output).write_text("\n".join(["kod | megnev", *lines, ""]), "utf-8")


if __name__ == "__main__":
    main(*sys.argv[1:])
