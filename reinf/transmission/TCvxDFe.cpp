#include "reinf/transmission/TCvxDFe.h"

#include "reinf/transmission/TConfiguracoes.h"
#include "reinf/transmission/TDFeSSL.h"

TCvxDFe::TCvxDFe(QObject *AOwner)
    : QObject(AOwner), FSSL(std::make_unique<TDFeSSL>())
{
}

// The tree is a child object and goes with QObject's clean-up, after the facade is gone;
// the tree never touches the facade while it is being destroyed.
TCvxDFe::~TCvxDFe() = default;

void TCvxDFe::pDefinirConfiguracoes(TConfiguracoes *configuracoes)
{
    FConfiguracoes = configuracoes;
    FConfiguracoes->pRepassarAoSSL();
}
