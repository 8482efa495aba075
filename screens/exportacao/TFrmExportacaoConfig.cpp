/*
 * Edits the export engine's web service, certificate-library, layout and proxy settings. Each
 * setting is stored as a parameter of ModuloConfig for EmpresaConfig under its own code. pMontar
 * builds the lists and text fields and files each one in FListas or FTextos under its setting;
 * pCarregar then keeps the raw stored texts in FGuardados and shows the values the engine reads
 * from the database. A change of library on the A1 or A3 page runs through a private TCvxReinf,
 * whose general settings decide how the page's other three libraries follow. pSalvar writes every
 * stored setting back, protecting the proxy password, and closes the dialog; pPadrao only refills
 * the controls.
 */
#include "screens/exportacao/TFrmExportacaoConfig.h"

#include "common/Mensagens.h"
#include "erp/Parametros.h"
#include "erp/TProtecaoDados.h"
#include "export/componente/ConfiguracoesExportacao.h"
#include "export/componente/rConfigPadraoCert.h"
#include "reinf/documents/ConversaoReinf.h"
#include "reinf/transmission/TCvxReinf.h"
#include "reinf/transmission/TSSLTipos.h"
#include "screens/comum/BarraTopo.h"
#include "screens/comum/IconePrograma.h"
#include "screens/comum/NavegacaoJanela.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString ModuloConfig = QStringLiteral("EXCO");
const QString EmpresaConfig = QStringLiteral("0");

// The sixteen stored settings in the order of their codes ("00" ... "16", no "10").
QList<TConfigCert> fConfiguracoesGravadas()
{
    QList<TConfigCert> lista = {TConfigCert::UFDestino,   TConfigCert::SSLType,     TConfigCert::A1SSLLib,
                                TConfigCert::A1CryptLib,  TConfigCert::A1HttpLib,   TConfigCert::A1XmlSignLib,
                                TConfigCert::A3SSLib,     TConfigCert::A3CryptLib,  TConfigCert::A3HttpLib,
                                TConfigCert::A3XMLSignLib, TConfigCert::A3PedirSenha, TConfigCert::VersaoLayout,
                                TConfigCert::ProxyHost,   TConfigCert::ProxyPort,   TConfigCert::ProxyUser,
                                TConfigCert::ProxyPass};
    // A stable sort by each setting's code, so reads and writes follow code order whatever the
    // order of the list above.
    std::stable_sort(lista.begin(), lista.end(),
                     [](TConfigCert a, TConfigCert b) { return fCodigoConfigCert(a) < fCodigoConfigCert(b); });
    return lista;
}

// Lists whose value is the text of the entry; the others store the entry's position.
bool fListaDeTexto(TConfigCert config)
{
    // These two lists store their entry's text, such as "SP" or "PIN". Every other list stores its
    // position as a decimal string.
    return config == TConfigCert::UFDestino || config == TConfigCert::A3PedirSenha;
}

// Returns the names of enum values 0 to quantidade − 1 in order, so an entry's position equals its
// enum value; for example, a quantidade of 3 gives the names of 0, 1 and 2.
template <typename E>
QStringList fNomes(QString (*nome)(E), int quantidade)
{
    QStringList nomes;
    for (int i = 0; i < quantidade; ++i)
        nomes << nome(static_cast<E>(i));
    return nomes;
}

QStringList fNomesVersao()
{
    QStringList nomes;
    // One entry per member of the version table, in table order, so the stored position is the
    // member's index.
    for (const TMembroTabela &membro : TTabelaReinf<TVersaoReinf>::Membros)
        nomes << QString::fromLatin1(membro.Nome);
    return nomes;
}

QStringList fEntradas(TConfigCert config)
{
    switch (config) {
    case TConfigCert::UFDestino:
        return {QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"),
                QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
                QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MT"), QStringLiteral("MS"),
                QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PR"),
                QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
                QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"),
                QStringLiteral("SP"), QStringLiteral("SE"), QStringLiteral("TO")};
    case TConfigCert::SSLType:
        // Each count is the last enumerator plus one, so the list covers every value from 0 up to
        // it and positions map straight onto the enum.
        return fNomes(fNomeSSLType, int(TSSLType::LT_SSHv2) + 1);
    case TConfigCert::VersaoLayout:
        return fNomesVersao();
    case TConfigCert::A1SSLLib:
    case TConfigCert::A3SSLib:
        return fNomes(fNomeSSLLib, int(TSSLLib::libCustom) + 1);
    case TConfigCert::A1CryptLib:
    case TConfigCert::A3CryptLib:
        return fNomes(fNomeSSLCryptLib, int(TSSLCryptLib::cryWinCrypt) + 1);
    case TConfigCert::A1HttpLib:
    case TConfigCert::A3HttpLib:
        return fNomes(fNomeSSLHttpLib, int(TSSLHttpLib::httpIndy) + 1);
    case TConfigCert::A1XmlSignLib:
    case TConfigCert::A3XMLSignLib:
        return fNomes(fNomeSSLXmlSignLib, int(TSSLXmlSignLib::xsLibXml2) + 1);
    case TConfigCert::A3PedirSenha:
        return {QStringLiteral("Cadastro"), QStringLiteral("PIN")};
    // The proxy settings, and any other setting without a case, get no entries; they use text
    // fields or no control.
    default:
        return {};
    }
}

// The built-in value of a setting, as a list position or a text.
QVariant fPadrao(TConfigCert config)
{
    // Default-constructed, so each built-in value is the member's initial value in
    // rConfigPadraoCert.
    const rConfigPadraoCert p;
    switch (config) {
    case TConfigCert::UFDestino: return p.UFDestino;
    case TConfigCert::SSLType: return p.SSLType;
    case TConfigCert::A1SSLLib: return p.A1SSLLib;
    case TConfigCert::A1CryptLib: return p.A1CryptLib;
    case TConfigCert::A1HttpLib: return p.A1HttpLib;
    case TConfigCert::A1XmlSignLib: return p.A1XmlSignLib;
    case TConfigCert::A3SSLib: return p.A3SSLib;
    case TConfigCert::A3CryptLib: return p.A3CryptLib;
    case TConfigCert::A3HttpLib: return p.A3HttpLib;
    case TConfigCert::A3XMLSignLib: return p.A3XMLSignLib;
    case TConfigCert::A3PedirSenha: return p.A3PedirSenha;
    case TConfigCert::VersaoLayout: return p.VersaoLayout;
    case TConfigCert::ProxyHost: return p.ProxyHost;
    case TConfigCert::ProxyPort: return p.ProxyPort;
    case TConfigCert::ProxyUser: return p.ProxyUser;
    case TConfigCert::ProxyPass: return p.ProxyPass;
    case TConfigCert::EsperaMaximaSegundos: return p.EsperaMaximaSegundos;
    // TipoEmpregado has no built-in value here and yields a null QVariant.
    case TConfigCert::TipoEmpregado: break;
    }
    return QVariant();
}

// Shows a value in a list: a text list the entry of that text (the engine reads the
// text upper-cased, so case does not count), a position list the entry at the
// position; a value that names no entry leaves the list without a selection.
void pSelecionar(QComboBox *lista, TConfigCert config, const QVariant &valor)
{
    if (fListaDeTexto(config)) {
        lista->setCurrentIndex(lista->findText(valor.toString().trimmed(), Qt::MatchFixedString));
        return;
    }
    bool ok = false;
    const int posicao = valor.toInt(&ok);
    // A value that is non-numeric, negative or past the last entry gives -1; for example, "7" in a
    // three-entry list leaves the list unselected.
    lista->setCurrentIndex(ok && posicao >= 0 && posicao < lista->count() ? posicao : -1);
}

QComboBox *fNovaLista(const QString &nome, QWidget *pai)
{
    auto *lista = new QComboBox(pai);
    lista->setObjectName(nome);
    lista->setEditable(false);
    return lista;
}

} // namespace

// FCvxReinf1 is created first because pLibAlterada works on its settings. The controls are built
// before pCarregar fills them.
TFrmExportacaoConfig::TFrmExportacaoConfig(QWidget *pai) : QDialog(pai), FCvxReinf1(std::make_unique<TCvxReinf>())
{
    setObjectName(QStringLiteral("FrmExportacaoConfig"));
    setWindowTitle(QStringLiteral("Configurações para a exportação"));
    setWindowIcon(fIconePrograma());
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    pMontar();
    // A fixed size of 278 × 421, alongside the fixed-size hint in the window flags.
    setFixedSize(278, 421);
    pCarregar();
    pInstalarEnterComoTab(this);
    pNomearControles(this);
}

TFrmExportacaoConfig::~TFrmExportacaoConfig() = default;

void TFrmExportacaoConfig::pMontar()
{
    QVBoxLayout *raiz = nullptr;
    // fMontarBarraTopo hands back the root layout through raiz, which every later addWidget uses.
    QToolBar *topo = fMontarBarraTopo(this, raiz, Qt::ToolButtonTextOnly);
    // "Help" has no page for this window.
    topo->addAction(QStringLiteral("Help"))->setObjectName(QStringLiteral("ActHelp"));

    FAbas = new QTabWidget(this);
    FAbas->setObjectName(QStringLiteral("PgcConfig"));
    FAbas->setAccessibleName(QStringLiteral("Configurações"));
    raiz->addWidget(FAbas, 1);

    // Each row's control is filed under its setting, lists in FListas and line edits in FTextos.
    // pCarregar, pPadrao, pSalvar and pLibAlterada find the controls only through these two maps.
    const auto fLinha = [this](QFormLayout *form, const QString &rotulo, QWidget *controle, TConfigCert config,
                               const QString &nomeAcessivel) {
        auto *texto = new QLabel(rotulo);
        texto->setBuddy(controle);
        controle->setAccessibleName(nomeAcessivel);
        form->addRow(texto, controle);
        if (auto *lista = qobject_cast<QComboBox *>(controle))
            FListas.insert(config, lista);
        else if (auto *campo = qobject_cast<QLineEdit *>(controle))
            FTextos.insert(config, campo);
    };
    const auto fForm = [](QGroupBox *grupo) {
        auto *form = new QFormLayout(grupo);
        form->setContentsMargins(6, 4, 6, 4);
        form->setVerticalSpacing(3);
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        return form;
    };

    // "Geral"
    auto *geral = new QWidget;
    auto *colunaGeral = new QVBoxLayout(geral);
    colunaGeral->setContentsMargins(4, 4, 4, 4);
    colunaGeral->setSpacing(4);
    auto *grupoWeb = new QGroupBox(QStringLiteral(" WebService "), geral);
    auto *formWeb = fForm(grupoWeb);
    fLinha(formWeb, QStringLiteral("UF de Destino:"), fNovaLista(QStringLiteral("CmbUFDestino"), grupoWeb),
           TConfigCert::UFDestino, QStringLiteral("UF de Destino"));
    auto *sslType = fNovaLista(QStringLiteral("CmbSSLType"), grupoWeb);
    sslType->setToolTip(QStringLiteral("Depende de configuração de  SSL.HttpLib"));
    fLinha(formWeb, QStringLiteral("SSLType:"), sslType, TConfigCert::SSLType, QStringLiteral("SSLType"));
    colunaGeral->addWidget(grupoWeb);

    auto *grupoGeral = new QGroupBox(QStringLiteral(" Geral "), geral);
    fLinha(fForm(grupoGeral), QStringLiteral("Versão Layout:"), fNovaLista(QStringLiteral("CmbVersaoLayout"), grupoGeral),
           TConfigCert::VersaoLayout, QStringLiteral("Versão Layout"));
    colunaGeral->addWidget(grupoGeral);

    auto *grupoCertificado = new QGroupBox(QStringLiteral(" Certificado "), geral);
    auto *colunaCertificado = new QVBoxLayout(grupoCertificado);
    colunaCertificado->setContentsMargins(4, 4, 4, 4);
    FAbasCertificado = new QTabWidget(grupoCertificado);
    FAbasCertificado->setObjectName(QStringLiteral("PgcCertificado"));
    FAbasCertificado->setAccessibleName(QStringLiteral("Certificado"));
    colunaCertificado->addWidget(FAbasCertificado);
    struct rPagina
    {
        QString nome;
        TConfigCert ssl, cry, http, xs;
        QString prefixo;
    };
    const rPagina paginas[] = {
        {QStringLiteral("A1"), TConfigCert::A1SSLLib, TConfigCert::A1CryptLib, TConfigCert::A1HttpLib,
         TConfigCert::A1XmlSignLib, QStringLiteral("CmbA1")},
        {QStringLiteral("A3"), TConfigCert::A3SSLib, TConfigCert::A3CryptLib, TConfigCert::A3HttpLib,
         TConfigCert::A3XMLSignLib, QStringLiteral("CmbA3")},
    };
    // One certificate page per kind. Only the A3 page gets the extra password-request list.
    for (const rPagina &p : paginas) {
        auto *pagina = new QWidget;
        auto *form = new QFormLayout(pagina);
        form->setContentsMargins(6, 4, 6, 4);
        form->setVerticalSpacing(3);
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        const bool a3 = p.nome == QLatin1String("A3");
        // The A3 page keeps the names the stored settings have always had.
        fLinha(form, QStringLiteral("SSLLib:"), fNovaLista(p.prefixo + (a3 ? QStringLiteral("SSLib") : QStringLiteral("SSLLib")), pagina),
               p.ssl, QStringLiteral("SSLLib ") + p.nome);
        fLinha(form, QStringLiteral("CryptLib:"), fNovaLista(p.prefixo + QStringLiteral("CryptLib"), pagina), p.cry,
               QStringLiteral("CryptLib ") + p.nome);
        fLinha(form, QStringLiteral("HttpLib:"), fNovaLista(p.prefixo + QStringLiteral("HttpLib"), pagina), p.http,
               QStringLiteral("HttpLib ") + p.nome);
        fLinha(form, QStringLiteral("XMLSignLib:"),
               fNovaLista(p.prefixo + (a3 ? QStringLiteral("XMLSignLib") : QStringLiteral("XmlSignLib")), pagina), p.xs,
               QStringLiteral("XMLSignLib ") + p.nome);
        if (a3)
            fLinha(form, QStringLiteral("Pedir Senha:"), fNovaLista(QStringLiteral("CmbA3PedirSenha"), pagina),
                   TConfigCert::A3PedirSenha, QStringLiteral("Pedir Senha"));
        FAbasCertificado->addTab(pagina, p.nome);
        // The page tag lets pLibAlterada touch only that page's four lists.
        const TPagina qual = a3 ? TPagina::A3 : TPagina::A1;
        for (TConfigCert config : {p.ssl, p.cry, p.http, p.xs}) {
            // The four lists were filed by fLinha just above, so the lookup finds each one.
            QComboBox *lista = FListas.value(config);
            // Only a choice of the user cascades; the window's own changes do not.
            connect(lista, &QComboBox::activated, this, [this, qual, lista] { pLibAlterada(qual, lista); });
        }
    }
    colunaGeral->addWidget(grupoCertificado);
    colunaGeral->addStretch(1);
    FAbas->addTab(geral, QStringLiteral("Geral"));

    // "Proxy"
    auto *proxy = new QWidget;
    auto *colunaProxy = new QVBoxLayout(proxy);
    colunaProxy->setContentsMargins(4, 4, 4, 4);
    auto *grupoDados = new QGroupBox(QStringLiteral(" Dados "), proxy);
    auto *formDados = fForm(grupoDados);
    struct rCampo
    {
        QString rotulo, nome;
        TConfigCert config;
        int tamanho;
    };
    const rCampo campos[] = {
        {QStringLiteral("Host:"), QStringLiteral("EdtProxyHost"), TConfigCert::ProxyHost, 50},
        {QStringLiteral("Porta:"), QStringLiteral("EdtProxyPorta"), TConfigCert::ProxyPort, 4},
        {QStringLiteral("Usuário:"), QStringLiteral("EdtProxyUsuario"), TConfigCert::ProxyUser, 50},
        {QStringLiteral("Senha:"), QStringLiteral("EdtProxySenha"), TConfigCert::ProxyPass, 50},
    };
    for (const rCampo &c : campos) {
        auto *campo = new QLineEdit(grupoDados);
        campo->setObjectName(c.nome);
        // The port field takes four characters; the other fields take fifty.
        campo->setMaxLength(c.tamanho);
        if (c.config == TConfigCert::ProxyPass)
            campo->setEchoMode(QLineEdit::Password);
        QString nome = c.rotulo;
        // The accessible name is the label without its trailing colon, for example "Porta".
        nome.chop(1);
        fLinha(formDados, c.rotulo, campo, c.config, nome);
    }
    colunaProxy->addWidget(grupoDados);
    colunaProxy->addStretch(1);
    FAbas->addTab(proxy, QStringLiteral("Proxy"));
    // The tab bars speak as their tab widgets.
    for (QTabWidget *abas : {FAbas, FAbasCertificado})
        if (auto *barra = abas->findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly))
            barra->setAccessibleName(abas->accessibleName());

    auto *rodape = new QWidget(this);
    rodape->setObjectName(QStringLiteral("BarraBotoes"));
    auto *botoes = new QHBoxLayout(rodape);
    botoes->setContentsMargins(6, 6, 6, 6);
    auto *padrao = new QPushButton(QStringLiteral("Padrão"), rodape);
    padrao->setObjectName(QStringLiteral("BtnPadrao"));
    auto *salvar = new QPushButton(QStringLiteral("Salvar"), rodape);
    salvar->setObjectName(QStringLiteral("BtnSalvar"));
    for (QPushButton *b : {padrao, salvar}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(30);
        botoes->addWidget(b);
    }
    raiz->addWidget(rodape);
    connect(padrao, &QPushButton::clicked, this, &TFrmExportacaoConfig::pPadrao);
    connect(salvar, &QPushButton::clicked, this, &TFrmExportacaoConfig::pSalvar);

    // Entries are added once every list is filed. pSelecionar in pCarregar needs them to match
    // texts and bound positions.
    for (auto it = FListas.cbegin(); it != FListas.cend(); ++it)
        it.value()->addItems(fEntradas(it.key()));
}

// Must run after pMontar. It reads each code's raw stored text into FGuardados, then shows in each
// control the value the engine takes from the database.
void TFrmExportacaoConfig::pCarregar()
{
    FAbas->setCurrentIndex(0);
    FAbasCertificado->setCurrentIndex(0);
    for (TConfigCert config : fConfiguracoesGravadas())
        FGuardados.insert(config, fObterParametro(ModuloConfig, fCodigoConfigCert(config), EmpresaConfig));
    for (auto it = FListas.cbegin(); it != FListas.cend(); ++it)
        pSelecionar(it.value(), it.key(), getConfigPadraoComponenteCvxNoBanco(it.key()));
    for (auto it = FTextos.cbegin(); it != FTextos.cend(); ++it)
        it.value()->setText(getConfigPadraoComponenteCvxNoBanco(it.key()).toString());
}

// Only the controls change; nothing is written until Salvar.
void TFrmExportacaoConfig::pPadrao()
{
    for (auto it = FListas.cbegin(); it != FListas.cend(); ++it)
        pSelecionar(it.value(), it.key(), fPadrao(it.key()));
    for (auto it = FTextos.cbegin(); it != FTextos.cend(); ++it)
        it.value()->setText(fPadrao(it.key()).toString());
}

// The four library lists of one certificate page, in SSL, crypt, HTTP and signing order.
TFrmExportacaoConfig::rListasPagina TFrmExportacaoConfig::fListas(TPagina pagina) const
{
    if (pagina == TPagina::A1)
        return {FListas.value(TConfigCert::A1SSLLib), FListas.value(TConfigCert::A1CryptLib),
                FListas.value(TConfigCert::A1HttpLib), FListas.value(TConfigCert::A1XmlSignLib)};
    return {FListas.value(TConfigCert::A3SSLib), FListas.value(TConfigCert::A3CryptLib),
            FListas.value(TConfigCert::A3HttpLib), FListas.value(TConfigCert::A3XMLSignLib)};
}

// The engine's general settings decide how the page's libraries fit together: the page's choices
// are loaded, the user's choice is applied last, and all four lists then show what the engine
// holds.
void TFrmExportacaoConfig::pLibAlterada(TPagina pagina, QComboBox *alterada)
{
    const rListasPagina l = fListas(pagina);
    TGeralConfReinf &geral = FCvxReinf1->Configuracoes().Geral();
    // The page's current choices first (a list without one leaves its role as it is).
    if (l.SSLLib->currentIndex() >= 0)
        geral.SetSSLLib(static_cast<TSSLLib>(l.SSLLib->currentIndex()));
    if (l.CryptLib->currentIndex() >= 0)
        geral.SetSSLCryptLib(static_cast<TSSLCryptLib>(l.CryptLib->currentIndex()));
    if (l.HttpLib->currentIndex() >= 0)
        geral.SetSSLHttpLib(static_cast<TSSLHttpLib>(l.HttpLib->currentIndex()));
    if (l.XmlSignLib->currentIndex() >= 0)
        geral.SetSSLXmlSignLib(static_cast<TSSLXmlSignLib>(l.XmlSignLib->currentIndex()));
    // Then the choice just made, with its consequences.
    const int escolha = alterada->currentIndex();
    if (escolha >= 0) {
        if (alterada == l.SSLLib)
            geral.SetSSLLib(static_cast<TSSLLib>(escolha));
        else if (alterada == l.CryptLib)
            geral.SetSSLCryptLib(static_cast<TSSLCryptLib>(escolha));
        else if (alterada == l.HttpLib)
            geral.SetSSLHttpLib(static_cast<TSSLHttpLib>(escolha));
        else
            geral.SetSSLXmlSignLib(static_cast<TSSLXmlSignLib>(escolha));
    }
    // The engine's values are shown as list positions, the same mapping used when they were read
    // above.
    l.SSLLib->setCurrentIndex(int(geral.SSLLib()));
    l.CryptLib->setCurrentIndex(int(geral.SSLCryptLib()));
    l.HttpLib->setCurrentIndex(int(geral.SSLHttpLib()));
    l.XmlSignLib->setCurrentIndex(int(geral.SSLXmlSignLib()));
}

// Builds the text pSalvar writes. A list gives its entry text or its position as a decimal string,
// or the stored text when it has no selection; a field gives its text; a setting with no control
// gives an empty string.
QString TFrmExportacaoConfig::fValorGravado(TConfigCert config) const
{
    if (QComboBox *lista = FListas.value(config)) {
        if (lista->currentIndex() < 0)
            return FGuardados.value(config);
        return fListaDeTexto(config) ? lista->currentText() : QString::number(lista->currentIndex());
    }
    if (QLineEdit *campo = FTextos.value(config))
        return campo->text();
    return QString();
}

void TFrmExportacaoConfig::pSalvar()
{
    // Every stored setting is written, including those whose controls did not change.
    for (TConfigCert config : fConfiguracoesGravadas()) {
        QString valor = fValorGravado(config);
        // An empty password is written as empty, without protection.
        if (config == TConfigCert::ProxyPass && !valor.isEmpty()) {
            // The proxy's password is never stored in clear.
            const auto protegida = TProtecaoDados::fProteger(valor);
            if (!protegida) {
                pMostrarAviso(QStringLiteral("Não foi possível proteger a senha do proxy: a senha não foi gravada."));
                // Nothing is written for the password here, so the previously stored value stays
                // as it was.
                continue;
            }
            valor = *protegida;
        }
        // A value the database refuses is reported by the parameter writer; the
        // following ones are still stored.
        static_cast<void>(pGravarParametro(ModuloConfig, fCodigoConfigCert(config), valor, EmpresaConfig));
    }
    // The success message and accept follow whatever the individual writes returned.
    pMostrarInformacao(QStringLiteral("Dados gravados com sucesso !"));
    accept();
}

// Runs the dialog modally on the stack after pCentralizarJanela positions it, and returns when the
// dialog closes.
void pConfigurarComponente(QWidget *pai)
{
    TFrmExportacaoConfig janela(pai);
    pCentralizarJanela(&janela);
    janela.exec();
}
