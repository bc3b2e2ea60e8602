-- Schemas of the plant database and the one-row table DUAL.
--
-- Object names are unquoted everywhere, so they fold to lower case and the
-- statements of the weighing screens may spell them in any case.
-- Server packages get schemas of their own in db/routines/.

CREATE SCHEMA zelta;      -- installation, session and shared helpers
CREATE SCHEMA zelta_fis;  -- companies and accounting
CREATE SCHEMA zelta_mat;  -- warehouses, chambers, addresses, materials
CREATE SCHEMA zelta_pcp;  -- production: lines, orders, weighings, lots, pallets, labels
CREATE SCHEMA zelta_pec;  -- cattle: slaughter records, carcasses, destinations
CREATE SCHEMA zelta_rh;   -- employees
CREATE SCHEMA zelta_ven;  -- sales: products, packagings, label layouts, sale orders

-- One-row table so that "select ... from dual" runs unchanged.
CREATE TABLE public.dual (
    dummy varchar(1)
);
INSERT INTO public.dual (dummy) VALUES ('X');
COMMENT ON TABLE public.dual IS 'One-row table for selects of expressions (select ... from dual).';
