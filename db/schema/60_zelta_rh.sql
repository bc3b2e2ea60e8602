-- Schema ZELTA_RH: employees.
-- Tables in alphabetical order; foreign keys are in 80_foreign_keys.sql.

-- Employees; username is the employee's database user.
CREATE TABLE zelta_rh.funcionario (
    id_funcionario          bigint      PRIMARY KEY,
    nome                    varchar(100),
    username                varchar(30) UNIQUE,
    permite_impressao_2_via integer     DEFAULT 0   -- 1 may print shank-label second copies
);
