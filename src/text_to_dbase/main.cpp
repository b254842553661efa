// A tool of the build: the repository keeps its code lists as text, and they ship as dBase files.

#include "core/error.h"
#include "files/dbase.h"
#include "files/text_table.h"

#include <QFile>

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: text_to_dbase TABLE.txt TABLE.dbf\n";
        return 2;
    }
    try {
        zan::writeDbase(QFile::decodeName(argv[2]), zan::readTextTable(QFile::decodeName(argv[1])));
    } catch (const zan::Error& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
