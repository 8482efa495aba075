#pragma once

class TContextoDemo;

// The monthly fiscal records of every company (TabFiEmpr), and for the companies
// that pay the contribution on gross revenue their payment guides of type 10
// (TabFiGuia: the total as item 0, the activity items after it) and the monthly
// revenue of their establishments (TabFiFatf). Some other companies have guides of
// another type, which the contribution leaves out.
class TApuracaoDemo
{
public:
    static void pGerar(TContextoDemo &contexto);
};
