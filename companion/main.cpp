// The companion program TeX runs when the user answers "e" at an error:
//   quilldde /j<line> [<file>]
// It pokes the editor whose run it belongs to (QUILLMARK_SERVICE names its
// conversation service), which selects that line.  The editor's TEXEDIT
// names no file: a document chooses the names of its files, and TEXEDIT goes
// through the shell, so the editor finds the file from TeX's output itself.
// A file given by hand is passed on in the poke.
#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/LocalConv.h"
#include "tex/DdeProtocol.h"


int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::string line;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        if ((argv[i][0] == '/' || argv[i][0] == '-') && (argv[i][1] == 'j' || argv[i][1] == 'J') && line.empty())
            line = argv[i] + 2;
        else if (file.empty())
            file = argv[i];
    }
    if (line.empty()) {
        std::fprintf(stderr, "usage: quilldde /j<line> [<file>]\n");
        return 1;
    }
    QString service = qEnvironmentVariable("QUILLMARK_SERVICE");
    if (service.isEmpty()) service = kDefaultDdeService;
    conv::Client client;
    if (!client.openLink(service, kDdeTopic)) {
        std::fprintf(stderr, "quilldde: Quillmark is not running\n");
        return 2;
    }
    bool poked = client.poke(kDdeItem, errorPokeText(line, eucJpToCp932(file)));
    client.closeLink();
    return poked ? 0 : 2;
}
