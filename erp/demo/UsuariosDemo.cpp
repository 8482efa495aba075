/*
 * Writes the demo users into TabReUser, storing each password scrambled with the key read from the
 * secrets file. It then writes the plain user's access rows into TabREEusu. The key must be
 * configured before pGerar runs, and fSenhaGuardada rejects any key under which a demo password
 * would change when trimmed.
 */
#include "erp/demo/UsuariosDemo.h"

#include "common/SegredosSistema.h"
#include "erp/Embaralhar.h"
#include "erp/demo/ContextoDemo.h"
#include "erp/demo/InsercaoDemo.h"

namespace {

// The stored form of a password; it must survive the trimming the users' table
// applies to it, or the user could never log in.
QString fSenhaGuardada(const QString &senha, const QString &chave)
{
    // If scrambling gives a result that starts or ends with whitespace, trimmed() differs from it
    // and generation stops. This avoids storing a value the table would shorten.
    const QString guardada = fEmbaralhar(senha, chave);
    if (guardada.trimmed() != guardada)
        throw EGeracaoDemo(QStringLiteral("A chave de embaralhamento das senhas (%1) não serve às senhas de "
                                          "demonstração: escolha outra.")
                               .arg(SegredosSistema::fArquivo()));
    return guardada;
}

} // namespace

QString TUsuariosDemo::fSupervisor() { return QStringLiteral("SUPERVISOR"); }
QString TUsuariosDemo::fSenhaSupervisor() { return QStringLiteral("ADM123"); }
QString TUsuariosDemo::fUsuario() { return QStringLiteral("CONTADOR"); }
QString TUsuariosDemo::fSenhaUsuario() { return QStringLiteral("REINF1"); }

void TUsuariosDemo::pGerar(TContextoDemo &c)
{
    // There is no fallback key: an empty value stops generation before any row is written.
    const QString chave = SegredosSistema::fValor(SegredosSistema::ChaveEmbaralhamento);
    if (chave.isEmpty())
        throw EGeracaoDemo(QStringLiteral("A chave de embaralhamento das senhas não está configurada (%1).")
                               .arg(SegredosSistema::fArquivo()));
    TInsercaoDemo usuario(c, QStringLiteral("TabReUser"),
                          {QStringLiteral("DESCR_USER"), QStringLiteral("SENHA_USER"), QStringLiteral("EMPRE_USER"),
                           QStringLiteral("COMPE_USER"), QStringLiteral("PAGTO_USER"), QStringLiteral("PROCE_USER"),
                           QStringLiteral("IMPRE_USER"), QStringLiteral("ACESS_USER"), QStringLiteral("LOGON_USER")});
    const QList<const TEmpresaDemo *> matrizes = c.fMatrizes();
    // Takes the second competence when there are two or more, else the first; with a single
    // competence, qMin(1, 0) picks index 0.
    const QString periodo = c.Competencias.at(qMin(qsizetype(1), c.Competencias.size() - 1));
    // Environment "2": restricted production, where the demo sends.
    usuario.pGravar({fSupervisor(), fSenhaGuardada(fSenhaSupervisor(), chave), 0, periodo, 2,
                     QStringLiteral("5"), QStringLiteral("2"), QStringLiteral("S"), QStringLiteral("N")});
    // The plain user differs from the supervisor in three columns: company (the first head
    // office's code instead of 0), PROCE ("1" instead of "5") and ACESS ("N" instead of "S").
    usuario.pGravar({fUsuario(), fSenhaGuardada(fSenhaUsuario(), chave), matrizes.first()->Codigo, periodo, 2,
                     QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("N"), QStringLiteral("N")});

    // The plain user's list: the head offices of the first group (the first five)
    // with their establishments.
    TInsercaoDemo acesso(c, QStringLiteral("TabREEusu"), {QStringLiteral("USUAR_EUSU"), QStringLiteral("EMPRE_EUSU")});
    // With fewer than five head offices the last one is taken; its code becomes the upper bound
    // for the loop below.
    const int ultimaMatriz = matrizes.at(qMin(qsizetype(5), matrizes.size()) - 1)->Codigo;
    // Each company whose Matriz code is at most that bound is granted to the plain user.
    for (const TEmpresaDemo &e : c.Empresas)
        if (e.Matriz <= ultimaMatriz)
            acesso.pGravar({fUsuario(), e.Codigo});
}
