/*
 * Gives each TConfigCert setting, through fLinha, a parameter code, a storage kind and a built-in
 * value. A setting is read from the stored parameter under its code and converted by its kind,
 * falling back to the built-in value when the text does not parse or is blank. fOrdinalConfigCert
 * further bounds a value to an enumeration's range; the layout and A3 PIN checks build on these
 * readings.
 */
#include "export/componente/ConfiguracoesExportacao.h"

#include "common/Mensagens.h"
#include "erp/Parametros.h"
#include "erp/TProtecaoDados.h"
#include "export/componente/rConfigPadraoCert.h"
#include "reinf/documents/ConversaoReinf.h"

namespace {

const QString ModuloConfig = QStringLiteral("EXCO");
const QString EmpresaConfig = QStringLiteral("0");

enum class TTipoConfig { Inteiro, TextoMaiusculo, TextoComoGuardado, SenhaProtegida, NaoGuardado };

struct TLinhaConfig
{
    const char *codigo;
    TTipoConfig tipo;
    QVariant padrao;
};

// One row per setting, in the order of TConfigCert.
TLinhaConfig fLinha(TConfigCert config)
{
    // The built-in values come from a fresh rConfigPadraoCert on each call.
    const rConfigPadraoCert p;
    switch (config) {
    case TConfigCert::SSLType: return {"01", TTipoConfig::Inteiro, p.SSLType};
    case TConfigCert::A1SSLLib: return {"02", TTipoConfig::Inteiro, p.A1SSLLib};
    case TConfigCert::A1CryptLib: return {"03", TTipoConfig::Inteiro, p.A1CryptLib};
    case TConfigCert::A1HttpLib: return {"04", TTipoConfig::Inteiro, p.A1HttpLib};
    case TConfigCert::A1XmlSignLib: return {"05", TTipoConfig::Inteiro, p.A1XmlSignLib};
    case TConfigCert::A3SSLib: return {"06", TTipoConfig::Inteiro, p.A3SSLib};
    case TConfigCert::A3CryptLib: return {"07", TTipoConfig::Inteiro, p.A3CryptLib};
    case TConfigCert::A3HttpLib: return {"08", TTipoConfig::Inteiro, p.A3HttpLib};
    case TConfigCert::A3XMLSignLib: return {"09", TTipoConfig::Inteiro, p.A3XMLSignLib};
    case TConfigCert::UFDestino: return {"00", TTipoConfig::TextoMaiusculo, p.UFDestino};
    // No code, so getConfigPadraoComponenteCvxNoBanco returns before any parameter is read.
    case TConfigCert::TipoEmpregado: return {"", TTipoConfig::NaoGuardado, QString()};
    case TConfigCert::A3PedirSenha: return {"11", TTipoConfig::TextoMaiusculo, p.A3PedirSenha};
    case TConfigCert::VersaoLayout: return {"12", TTipoConfig::Inteiro, p.VersaoLayout};
    case TConfigCert::ProxyHost: return {"13", TTipoConfig::TextoComoGuardado, p.ProxyHost};
    case TConfigCert::ProxyPort: return {"14", TTipoConfig::TextoComoGuardado, p.ProxyPort};
    case TConfigCert::ProxyUser: return {"15", TTipoConfig::TextoComoGuardado, p.ProxyUser};
    case TConfigCert::ProxyPass: return {"16", TTipoConfig::SenhaProtegida, p.ProxyPass};
    case TConfigCert::EsperaMaximaSegundos: return {"17", TTipoConfig::Inteiro, p.EsperaMaximaSegundos};
    }
    // Reached only for a value outside the enumerators, handled like an unstored setting.
    return {"", TTipoConfig::NaoGuardado, QString()};
}

} // namespace

QString fCodigoConfigCert(TConfigCert config)
{
    return QString::fromLatin1(fLinha(config).codigo);
}

QVariant getConfigPadraoComponenteCvxNoBanco(TConfigCert config)
{
    const TLinhaConfig linha = fLinha(config);
    if (linha.tipo == TTipoConfig::NaoGuardado)
        return QString();
    const QString guardado = fObterParametro(ModuloConfig, QString::fromLatin1(linha.codigo), EmpresaConfig);
    switch (linha.tipo) {
    case TTipoConfig::Inteiro: {
        bool ok = false;
        // " 3 " gives 3; "abc" or an empty text fails the parse and returns the built-in value.
        const int valor = guardado.trimmed().toInt(&ok);
        return ok ? QVariant(valor) : linha.padrao;
    }
    case TTipoConfig::TextoMaiusculo: {
        const QString valor = guardado.trimmed().toUpper();
        return valor.isEmpty() ? linha.padrao : QVariant(valor);
    }
    case TTipoConfig::TextoComoGuardado:
        return guardado;
    case TTipoConfig::SenhaProtegida: {
        // When unprotecting fails, the user is warned and an empty text is returned, not the
        // built-in value.
        const auto senha = TProtecaoDados::fDesproteger(guardado);
        if (!senha) {
            pMostrarAviso(QStringLiteral("Não foi possível ler a senha protegida do proxy. "
                                         "Informe a senha novamente na configuração da exportação."));
            return QString();
        }
        return *senha;
    }
    case TTipoConfig::NaoGuardado:
        break;
    }
    return QString();
}

int fOrdinalConfigCert(TConfigCert config, int tamanho)
{
    const int valor = getConfigPadraoComponenteCvxNoBanco(config).toInt();
    // With `tamanho` 3, a stored 5 or -1 falls back to the built-in value. A text that did not
    // parse already came back as that value.
    if (valor >= 0 && valor < tamanho)
        return valor;
    return fLinha(config).padrao.toInt();
}

bool fLeiauteAssincronoConfigurado()
{
    return fLeiaute2(static_cast<TVersaoReinf>(
        fOrdinalConfigCert(TConfigCert::VersaoLayout, fTamanhoTabela<TVersaoReinf>())));
}

bool getPedirSenhaA3()
{
    // The upper-casing also covers the built-in value, which TextoMaiusculo returns without
    // converting.
    return getConfigPadraoComponenteCvxNoBanco(TConfigCert::A3PedirSenha).toString().toUpper()
           == QStringLiteral("PIN");
}
