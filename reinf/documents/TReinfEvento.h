#pragma once

#include "reinf/documents/ConversaoReinf.h"
#include "reinf/documents/IReinfComponente.h"
#include "reinf/documents/TGerador.h"
#include "reinf/documents/TIdeEvento2.h"
#include "reinf/documents/TReinf.h"
#include "reinf/documents/TideContri.h"
#include "reinf/documents/TidePeriodo.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// An EFD-Reinf event document. Generation writes the document with the event's own
// writer, gives it its identifier, signs it through the owning component and checks it
// against the layout's schema; the signed text stays in XML().
class TReinfEvento : public TReinf
{
public:
    explicit TReinfEvento(IReinfComponente &dono);
    ~TReinfEvento() override;
    TReinfEvento(const TReinfEvento &) = delete;
    TReinfEvento &operator=(const TReinfEvento &) = delete;

    // Builds, signs and validates the document; true when the writer produced text.
    // Every failure reaches the caller with its message and its kind (a value outside
    // a code table stays an EConversaoReinf).
    [[nodiscard]] virtual bool GerarXML();
    // The document as GerarXML signs it, unsigned and unchecked (the same Id): what the
    // layout's rules are checked on before signing. Raises as GerarXML does.
    [[nodiscard]] QString fMontarDocumento();

    // The 36-character identifier; an Id that already has 36 characters is kept.
    QString GerarChaveReinf(const QDateTime &emissao, const QString &CNPJF, int sequencial);
    // Signs a document, enveloping the element `NomeEvento`; returns the signed text.
    QByteArray Assinar(const QString &XMLEvento, const QString &NomeEvento);
    // Checks XML() against the schema file of `Schema` (of the newest package in the schema
    // folder that holds it); raises ECvxReinfException.
    void Validar(TReinfSchema Schema);
    // "evtTomadorServicos-v2_01_02": the schema file's name for the component's layout, without ".xsd".
    [[nodiscard]] QString fNomeArquivoSchema(TReinfSchema Schema) const;
    // Writes XML() as lines ending in CR LF to the path with its extension made ".xml".
    void SaveToFile(const QString &CaminhoArquivo) const;

    virtual TTipoEvento TipoEvento() const = 0;

    QString XMLAssinado() const { return FXMLAssinado; }
    QString ErroValidacao() const { return FErroValidacao; }
    QString ErroValidacaoCompleto() const { return FErroValidacaoCompleto; }
    TVersaoReinf VersaoDF() const { return FVersaoDF; }
    const QByteArray &XML() const { return FXML; }

    TGerador Gerador;

protected:
    IReinfComponente &Dono() const { return FDono; }
    TContribuinte fTipoContribuinte() const { return FDono.fTipoContribuinte(); }

    // The contributor whose number goes into the identifier.
    virtual const TideContri &fIdeContriDoEvento() const = 0;
    // Everything inside the event element: ideEvento, ideContri and the event's body.
    virtual void GerarConteudo() = 0;
    // Every event but R-2070 is checked against its schema.
    [[nodiscard]] virtual bool fValidarSchema() const { return true; }

    void GerarInicioDocumento(const QString &nomeSchema);
    void GerarFimDocumento();
    void GerarGrupoIdeEvento(const TIdeEvento &ideEvento, bool grupo = true);
    void GerarGrupoIdeEventoPeriodo(const TIdeEvento2 &ideEvento, bool gerarIndRetif = true);
    void GerarGrupoIdeContri(const TideContri &ideContri);
    void GerarGrupoValidade(const TidePeriodo &periodo, const QString &grupo);
    void GerarInicioOperacao(TTipoOperacao operacao);
    void GerarFimOperacao(TTipoOperacao operacao);

private:
    IReinfComponente &FDono;
    QString FXMLAssinado;
    QString FErroValidacao;
    QString FErroValidacaoCompleto;
    TVersaoReinf FVersaoDF = TVersaoReinf::v1_03_00;
    QByteArray FXML;
};
