#pragma once

#include <QString>

#include <functional>

class TLeitor;
class TideContrib;
class TideStatus;
class TInfoRecEv;
class TRTom;
class TRPrest;
class TRRecRepADCollectionItem;
class TRComlCollectionItem;
class TRCPRBCollectionItem;

// The two steps every reader of a return repeats: a text field of the group cut last,
// and the cut of a child group (false when the group is absent).
namespace LeituraRetorno {
QString fTexto(TLeitor &leitor, const char *tag);
[[nodiscard]] bool fCortar(TLeitor &leitor, int nivel, const char *tag, int item = 1);
// The frame of reading an answer: an answer the reader refused (beyond the layout's
// bounds) builds nothing; `corpo` reads from the whole answer and returns false after
// setting `erro` when the answer is not of its kind; an answer cut off inside a group
// reads up to where it stops but never counts as read; any exception becomes `erro`.
[[nodiscard]] bool fLer(TLeitor &leitor, QString &erro, const std::function<bool()> &corpo);
} // namespace LeituraRetorno

// The groups that the batch return and the query return share, read the same way at
// whatever level they sit. Each reads from the group cut last at `nivel`, cutting its
// own children at `nivel` + 1.
class TLeituraTotais
{
public:
    static void pLerIdeContri(TLeitor &leitor, TideContrib &ideContri);
    static void pLerIdeStatus(TLeitor &leitor, int nivel, TideStatus &status);
    static void pLerInfoRecEv(TLeitor &leitor, TInfoRecEv &info);
    static void pLerRTom(TLeitor &leitor, int nivel, TRTom &tom);
    static void pLerRPrest(TLeitor &leitor, TRPrest &prest);
    static void pLerRRecRepAD(TLeitor &leitor, TRRecRepADCollectionItem &item);
    static void pLerRComl(TLeitor &leitor, TRComlCollectionItem &item);
    static void pLerRCPRB(TLeitor &leitor, TRCPRBCollectionItem &item);
};
